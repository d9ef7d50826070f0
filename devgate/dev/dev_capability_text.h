// How the product INI's capability texts read (the values of
// dev_capabilities.cpp that are more than one integer), and the parameter
// set number of a model string.
#pragma once

#include <string>
#include <vector>

#include "platform/windows.h"

namespace devgate {

// "Functions": bit 0 when the text (any case) holds "PRINT", 1 "FAX", 2 "SCAN", 3 "COPY".
WORD FunctionBits(const std::string& text);
// "FaxMemory": "maximum,pages,minimum" (880, 65 and 100 for missing
// fields): minimum + fax_pages x (maximum - minimum) / pages, cut to 16
// bits and to the maximum; 0 for pages of 0 or less.
WORD FaxMemoryOf(const std::string& text, long fax_pages);
// A quality pair "first,second": a missing field takes its half of the
// default (high 16 bits first); each field above 254 becomes 255; first x
// 65536 + second.
DWORD QualityPair(const std::string& text, DWORD default_value);
// A list of numbers separated by blanks or commas: bit n - 1 for each n
// from 1 to 30.
DWORD BitList(const std::string& text);
// A list of (country, value) pairs: the value of the first pair of
// `country`, else the default.
DWORD CountryValue(const std::string& text, long country, DWORD default_value);
// Both speed dial fields of a count n: (n - 1) in the high 16 bits, 0
// below 2.
DWORD SpeedDialField(long count);
// "CopyScaleRange": "low,high" (100 for missing fields), low in bits 0-15.
DWORD ScaleRange(const std::string& text);
// The comma-separated field `n` (from 0) of a text, blanks around it cut;
// empty past the last field.
std::string CommaField(const std::string& text, int n);
// The numbers of a list separated by blanks or commas.
std::vector<long> NumberList(const std::string& text);
// The trailing decimal number of the model string; when it is missing or
// 0, 84 for a "D_Series" device and 700 otherwise.
WORD ParamSetNumberOf(const std::string& model_string, bool d_series);

}  // namespace devgate
