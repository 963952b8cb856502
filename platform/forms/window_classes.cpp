/*
 * Keeps every window class in a vector that lives inside a function, so each Listed<F>::entry
 * initialiser can append to it before main, whatever order the static initialisers run in. List
 * stores each class's demangled name and its factory, and WindowClasses hands the list out
 * read-only.
 */
#include "platform/forms/window_classes.h"

#include <cxxabi.h>

#include <cstdlib>

namespace ks::forms {
namespace {

std::vector<WindowClass>& Classes() {
  static std::vector<WindowClass> classes;
  return classes;
}

std::string Demangled(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // When demangling fails, the mangled name stands instead.
  std::string text = status == 0 && name != nullptr ? name : type.name();
  std::free(name);
  return text;
}

}  // namespace

const std::vector<WindowClass>& WindowClasses() { return Classes(); }

namespace window_classes {

int List(const std::type_info& type, std::function<std::unique_ptr<Form>(Application&)> make) {
  Classes().push_back({Demangled(type), std::move(make)});
  // The count only gives the static entry a value to initialise with.
  return static_cast<int>(Classes().size());
}

}  // namespace window_classes
}  // namespace ks::forms
