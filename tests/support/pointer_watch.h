#pragma once
// A view that notes the mouse pointer of a window at each change the window makes to its
// controls, and each change of the pointer itself: what the operator would see while a
// window works.
#include <vector>

#include "tests/support/watching_view.h"

namespace ks::testing {

class PointerWatch final : public WatchingView {
 public:
  explicit PointerWatch(forms::Application& app) : WatchingView(app) {}

  // The pointer of its window at each change of a control, for changes of kind `what` only
  // when `only` is set.
  std::vector<forms::MousePointer> changes;
  // Each new pointer of a window, in order.
  std::vector<forms::MousePointer> pointers;
  bool only = false;
  forms::Property what = forms::Property::Drawing;

  void Clear() {
    changes.clear();
    pointers.clear();
  }

  void ControlChanged(forms::Control& control, forms::Property p) override {
    if (!only || p == what) changes.push_back(control.ParentForm().GetMousePointer());
  }
  void FormChanged(forms::Form& form, forms::Property p) override {
    if (p == forms::Property::MousePointer) pointers.push_back(form.GetMousePointer());
  }
};

}  // namespace ks::testing
