#pragma once
// The text of a per-user settings file, as the settings store reads and writes it.
#include <map>
#include <string>
#include <string_view>

namespace ks::io {

// The values of one store file: by section, then key.
using IniSections = std::map<std::string, std::map<std::string, std::string>>;

// "[section]" lines and "key=value" lines below them; a line ends at "\r\n", "\r" or "\n".
// Blanks and tabs around a line, a section's name, a key and a value are dropped; ";"
// comment lines and lines without "=" are passed over; a value before any section belongs to
// the section of no name. A UTF-8 byte-order mark at the head of the text is passed over.
IniSections ParseIniText(std::string_view text);
// The text that ParseIniText reads back as `sections`, for names, keys and values as it
// gives them (on one line, without blanks at their ends, no "=" in a key).
std::string FormatIniText(const IniSections& sections);

}  // namespace ks::io
