#pragma once

int CodecboxVersion();
