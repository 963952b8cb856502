/*
 * Reads the values of the line format as views into the buffer. Next passes over blanks, takes a
 * quoted or bare value and notes whether it ended its line and what followed its closing quote,
 * then consumes one separator. SkipRestOfLine relies on that noted state.
 */
#include "platform/vb/line_scanner.h"

#include "platform/vb/ascii.h"

namespace ks::vb {
namespace {

using detail::IsBlank;
using detail::IsLineEnd;
bool IsSeparator(char c) { return c == ',' || IsLineEnd(c); }

}  // namespace

std::size_t LineScanner::ValueEnd(std::size_t from) const {
  while (from < bytes_.size() && !IsSeparator(bytes_[from])) ++from;
  return from;
}

// One comma or one line end; CR LF counts as one.
void LineScanner::SkipSeparator() {
  if (pos_ >= bytes_.size()) return;
  const char c = bytes_[pos_++];
  // A CR followed by LF is one separator, so a CR LF line end yields no empty value between the
  // lines.
  if (c == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
}

bool LineScanner::EndsTextLine(std::size_t at) const {
  // With KeepLoneCrInText, a CR ends a text only when an LF follows it or it is the last byte, so
  // in "a\rb" the CR stays in the text.
  if (!lone_cr_in_text_ || bytes_[at] != '\r') return IsLineEnd(bytes_[at]);
  return at + 1 >= bytes_.size() || bytes_[at + 1] == '\n';
}

bool LineScanner::OnlyBlanksRemain() const {
  for (std::size_t at = pos_; at < bytes_.size(); ++at)
    if (!IsBlank(bytes_[at])) return false;
  return true;
}

void LineScanner::SkipBlankLines() {
  for (;;) {
    std::size_t at = pos_;
    while (at < bytes_.size() && IsBlank(bytes_[at])) ++at;
    if (at >= bytes_.size()) {
      pos_ = at;
      return;
    }
    // Something other than blanks is on this line. pos_ stays before its blanks, which Next passes
    // over anyway.
    if (!IsLineEnd(bytes_[at])) return;
    pos_ = at;
    SkipSeparator();
  }
}

bool LineScanner::Next(std::string_view& value, bool& quoted) {
  while (pos_ < bytes_.size() && IsBlank(bytes_[pos_])) ++pos_;
  if (AtEnd()) return false;
  quoted = bytes_[pos_] == '"';
  unclosed_ = false;
  after_quote_ = {};
  if (quoted) {
    std::size_t stop = pos_ + 1;
    while (stop < bytes_.size() && bytes_[stop] != '"' && !EndsTextLine(stop)) ++stop;
    // True when the scan stopped at a line end or at the end of the bytes instead of at a quote.
    unclosed_ = stop >= bytes_.size() || bytes_[stop] != '"';
    value = bytes_.substr(pos_ + 1, stop - pos_ - 1);
    // For an unclosed text, `after` is the line end, so ValueEnd returns it unchanged and nothing
    // is recorded as following the quote.
    const std::size_t after = unclosed_ ? stop : stop + 1;
    pos_ = ValueEnd(after);
    std::size_t last = pos_;
    while (last > after && IsBlank(bytes_[last - 1])) --last;
    after_quote_ = bytes_.substr(after, last - after);
  } else {
    const std::size_t end = ValueEnd(pos_);
    std::size_t last = end;
    while (last > pos_ && bytes_[last - 1] == ' ') --last;
    value = bytes_.substr(pos_, last - pos_);
    pos_ = end;
  }
  // Taken before SkipSeparator consumes the line end, so that SkipRestOfLine can tell it.
  ended_line_ = AtEnd() || IsLineEnd(bytes_[pos_]);
  SkipSeparator();
  return true;
}

void LineScanner::SkipRestOfLine() {
  // The separator already consumed was a line end, so reading on would swallow the whole next
  // line.
  if (ended_line_) return;
  while (pos_ < bytes_.size() && !IsLineEnd(bytes_[pos_])) ++pos_;
  SkipSeparator();
  ended_line_ = true;
}

}  // namespace ks::vb
