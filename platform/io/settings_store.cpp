/*
 * Keeps each application's settings as key=value text in one file per application under folder_,
 * read whole and rewritten whole on every call. GetSetting and SaveSetting both go through Load,
 * which reads the file and parses it with ParseIniText; SaveSetting then changes one value,
 * formats everything with FormatIniText and writes the file back, with the key and value passed
 * through AsKept first.
 */
#include "platform/io/settings_store.h"

#include "platform/io/environment.h"
#include "platform/io/files.h"
#include "platform/io/ini_text.h"
#include "platform/io/text_encoding.h"

namespace ks::io {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view TrimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) + 1 - first);
}

// The line that starts at `start`, and where the next one starts: a line ends at CR LF, CR
// or LF.
std::string_view LineAt(std::string_view text, std::size_t start, std::size_t& next) {
  std::size_t end = text.find_first_of("\r\n", start);
  if (end == std::string_view::npos) end = text.size();
  // CR LF counts as one break: for "a\r\nb" the break is at 1 and the next line starts at 3; at
  // the end of the text next is size+1, which ends the caller's loop.
  next = end + 1;
  if (end < text.size() && text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
  return text.substr(start, end - start);
}

// A key or value as the file keeps it: on one line, without the blanks at its ends that a
// read drops.
std::string AsKept(const std::string& s) {
  std::string out;
  // A line break inside a key or value would split its line in the file, so it becomes a blank,
  // e.g. " a\nb " is kept as "a b".
  for (char c : s) out += (c == '\n' || c == '\r') ? ' ' : c;
  return std::string(TrimBlanks(out));
}

}  // namespace

std::filesystem::path IniSettingsStore::DefaultFolder(const Environment& env) {
  const std::string xdg = env.GetOrEmpty("XDG_CONFIG_HOME");
  if (!xdg.empty()) return std::filesystem::path(xdg) / "keystone";
  return std::filesystem::path(env.GetOrEmpty("HOME")) / ".config" / "keystone";
}

std::filesystem::path IniSettingsStore::Location(const std::string& app) const {
  std::string name;
  // Slashes become underscores so the name stays one file inside folder_: "ham/log" gives
  // "ham_log.ini".
  for (char c : app) name += (c == '/' || c == '\\') ? '_' : c;
  return folder_ / (name + ".ini");
}

IniSections ParseIniText(std::string_view text) {
  text = WithoutByteOrderMark(text);
  IniSections sections;
  std::string section;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t next = 0;
    const std::string_view line = TrimBlanks(LineAt(text, start, next));
    start = next;
    if (line.empty() || line[0] == ';') continue;
    // A "[]" line gives the nameless section, the same one that holds values before any header; a
    // "[x" line is read as a value line instead.
    if (line.front() == '[' && line.back() == ']') {
      section = TrimBlanks(line.substr(1, line.size() - 2));
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    // A section gets its entry only with its first value, so a header with no values is not kept;
    // a repeated key keeps its last value.
    sections[section][std::string(TrimBlanks(line.substr(0, eq)))] = TrimBlanks(line.substr(eq + 1));
  }
  return sections;
}

std::string FormatIniText(const IniSections& sections) {
  std::string text;
  for (const auto& [name, values] : sections) {
    // The nameless section is written as "[]", which ParseIniText reads back into the same
    // section; sections and keys come out in the map's sorted order.
    text += "[" + name + "]\n";
    for (const auto& [k, v] : values) text += k + "=" + v + "\n";
  }
  return text;
}

IniSettingsStore::Sections IniSettingsStore::Load(const std::string& app) const {
  std::string bytes;
  if (!ReadFile(Location(app), bytes, kSettingsFileMaxBytes)) return {};
  return ParseIniText(bytes);
}

std::string IniSettingsStore::GetSetting(const std::string& app, const std::string& section,
                                         const std::string& key, const std::string& fallback) const {
  const Sections sections = Load(app);
  auto s = sections.find(section);
  if (s == sections.end()) return fallback;
  auto k = s->second.find(key);
  return k == s->second.end() ? fallback : k->second;
}

FileResult IniSettingsStore::SaveSetting(const std::string& app, const std::string& section,
                                         const std::string& key, const std::string& value) {
  Sections sections = Load(app);
  sections[section][AsKept(key)] = AsKept(value);
  const std::string text = FormatIniText(sections);
  // A folder that cannot be made shows in the write's own failure.
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  return WriteFileAtomic(Location(app), text);
}

}  // namespace ks::io
