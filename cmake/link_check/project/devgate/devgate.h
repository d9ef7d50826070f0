#pragma once

int DevgateVersion();
