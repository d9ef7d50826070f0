#pragma once

int PlatformVersion();
