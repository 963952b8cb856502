#pragma once
// The names of a parameterised test's cases. A case is printed by its PrintTo, which says
// what the case is (a failure prints it after "where GetParam() =", where GoogleTest would
// otherwise print the struct's raw bytes), and CaseName makes the test's name of what is
// printed:
//
//   INSTANTIATE_TEST_SUITE_P(BadLogs, LogLoadFailure, ::testing::Values(...), CaseName);
//   -> BadLogs/LogLoadFailure.TellsTheFile.../a_NUL_inside_a_text
//
// A case with a `name` of its own is printed by it with the PrintTo below; a table in a
// namespace of its own (an unnamed one) brings that in beside its struct with
// `using ::ks::testing::PrintTo;`, where GoogleTest's look-up finds it.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace ks::testing {

// A case's printed text as a test's name may hold it: letters and digits kept, double quotes
// left out, anything else an underscore; "empty" when nothing is left.
inline std::string TestName(std::string_view text) {
  std::string name;
  for (const char c : text) {
    if (c != '"') name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name.empty() ? "empty" : name;
}

// Text in double quotes, so that a failure shows its blanks, with a control byte or one
// above ASCII written \xHH; the name leaves the quotes out.
inline std::string Quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
      quoted += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

// What was typed into an input box, or Cancel.
inline std::string TypedAnswer(const std::optional<std::string>& typed) { return typed ? Quoted(*typed) : "Cancel"; }

struct CaseNameOf {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return TestName(::testing::PrintToString(info.param));
  }
};
inline constexpr CaseNameOf CaseName{};

template <class Case>
concept NamedCase = requires(const Case& c) { std::string_view(c.name); };

template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
  *os << std::string_view(c.name);
}

}  // namespace ks::testing
