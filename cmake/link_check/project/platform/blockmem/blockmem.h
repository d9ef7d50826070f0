#pragma once

int BlockmemVersion();
