/*
 * Keeps one notice per source in a list ordered by when each was last changed, so the back of the
 * list is the newest standing notice. Failures go to a message box, or to this list while a timer
 * event runs.
 */
#include "startup/notices.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/services.h"

namespace ks {

void Notices::Set(const std::string& source, const std::string& text, const std::string& reason) {
  auto it = std::find_if(notices_.begin(), notices_.end(), [&](const Notice& n) { return n.source == source; });
  if (it != notices_.end()) {
    // An unchanged notice keeps its place and does not fire Changed; a changed notice is erased
    // and pushed to the back, so it becomes the newest.
    if (it->text == text && it->reason == reason) return;
    notices_.erase(it);
  } else if (text.empty()) {
    return;
  }
  if (!text.empty()) notices_.push_back({source, text, reason});
  if (Changed) Changed();
}

std::string Notices::Of(const std::string& source) const {
  for (const Notice& n : notices_)
    if (n.source == source) return n.text;
  return {};
}

std::string Notices::ReasonOf(const std::string& source) const {
  for (const Notice& n : notices_)
    if (n.source == source) return n.reason;
  return {};
}

std::string Notices::Newest() const { return notices_.empty() ? std::string() : notices_.back().text; }
std::string Notices::NewestReason() const { return notices_.empty() ? std::string() : notices_.back().reason; }

void TellFailure(forms::Application& app, const forms::MessageBoxRequest& box, const std::string& source,
                 const std::string& notice) {
  if (app.InTimerEvent()) {
    app.State<Notices>().Set(source, notice);
    return;
  }
  app.MsgBox(box.text, box.buttons, box.title);
}

}  // namespace ks
