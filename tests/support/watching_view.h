#pragma once
// A view that stands in for the application's own while it lives and does nothing with what it
// is told: a test's watch overrides the notices it notes.
#include "platform/forms/application.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/view.h"

namespace ks::testing {

class WatchingView : public forms::View {
 public:
  explicit WatchingView(forms::Application& app) : app_(app), before_(app.GetView()) { app_.SetView(this); }
  ~WatchingView() override { app_.SetView(before_); }
  WatchingView(const WatchingView&) = delete;
  WatchingView& operator=(const WatchingView&) = delete;

  void ControlChanged(forms::Control&, forms::Property) override {}
  void FormChanged(forms::Form&, forms::Property) override {}
  void FormShown(forms::Form&, bool) override {}
  void FormHidden(forms::Form&) override {}
  void FormUnloaded(forms::Form&) override {}
  void ControlAdded(forms::Control&) override {}
  void ControlRemoved(forms::Control&) override {}
  void FocusChanged(forms::Form&, forms::Control*) override {}

 private:
  forms::Application& app_;
  forms::View* before_;
};

}  // namespace ks::testing
