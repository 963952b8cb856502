#pragma once
// Access keys (Alt with the letter that a caption marks with "&"): they belong to the window,
// not to Qt's shortcuts, so each takes its turn in the window's key queue behind the keys
// typed before it. A menu that one opens takes the keys behind it until it closes.
#include <QKeyEvent>

#include "platform/forms/form.h"

class QMenu;
class QMenuBar;

namespace ks::qt {

class FormWindow;

// The letter or digit (upper case) of Alt with a letter or digit key; 0 for any other key.
char AccessLetterOf(const QKeyEvent& key);

// Whether `letter` is the access key of a shown, enabled menu of the menu bar or command
// button of `form`.
bool HasAccessKey(const forms::Form& form, char letter);

// A key that the program hands to a menu of a window's menu bar itself: a key whose turn in
// the window's key queue came while the menu was open, or a key with which the program works
// the menu (the Down that highlights its first item). It is the menu's, not a key typed
// again: a menu passes a key it does not take on to the menu bar and its window, and the
// window lets it go by.
class HandedKey final : public QKeyEvent {
 public:
  using QKeyEvent::QKeyEvent;
};

// The window from whose menu bar `menu` opens (through the menus that opened it); null for a
// menu of no window's menu bar.
FormWindow* WindowOfMenu(const QMenu& menu);

// The menu bar leaves the keyboard to the window: a menu closed by Esc leaves no title
// highlighted to take the next Alt+letter, and Alt pressed alone selects nothing.
void KeepKeysOutOfMenuBar(QMenuBar& bar);

}  // namespace ks::qt
