#pragma once
// Every window class of the program. Application::Get<F> is the one road by which a window
// is made, and each class it is instantiated with is listed here before main runs: a window
// joins the list by being written, with no table to keep. Tools read the list (a listing of
// the windows, their openers and their ways out, made headless); the program never does.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace ks::forms {

class Application;
class Form;

struct WindowClass {
  std::string type;  // the class's name, demangled ("ks::Form5")
  // A new instance, constructed (its design set) but not loaded, outside the application's
  // single instances.
  std::function<std::unique_ptr<Form>(Application&)> make;
};

// The classes listed, in no particular order.
const std::vector<WindowClass>& WindowClasses();

namespace window_classes {

int List(const std::type_info& type, std::function<std::unique_ptr<Form>(Application&)> make);

// Its definition is instantiated by Get<F>, and its initialisation lists F.
template <typename F>
struct Listed {
  static const int entry;
};

template <typename F>
const int Listed<F>::entry = List(typeid(F), [](Application& app) -> std::unique_ptr<Form> { return std::make_unique<F>(app); });

}  // namespace window_classes
}  // namespace ks::forms
