// The link reference of linkexec's command line:
//   [-d ]<letter><link> <model|-1> [rest]
// The letter is one of D, H, P, R, S, T, V, X; the line is upper-cased before
// it is read, so the link, the model and the rest are read upper-cased too.
#pragma once

#include <cstdint>
#include <string>

struct LinkReference {
  char letter = 0;            // upper case
  std::int32_t link = 0;      // the link number, as CSiTexttoint reads it
  std::string linkText;       // the link number's text as given
  std::string modelToken;     // "-1" for the section named in "Defaults"
  std::string rest;           // what follows the model (a printer or port name)
};

// Reads `line` (the command line after the program's name). False when it
// names no link; `diagnostic` then holds the debugger text for an
// unsupported letter, or stays empty.
//
// "-d" is the option only at the start of the line, followed by a blank or
// ending it: a printer or port name holding "-d" is part of the reference.
bool ParseLinkReference(const std::string& line, LinkReference* out, std::string* diagnostic);
