#pragma once
// A sender of Morse (the engine draining CWBuffer, the feed of a WinKeyer waiting for room in
// its buffer) lets the program's events in between two characters. A message key handled
// there replaces the message, and the sender under way goes on with the new one from its next
// character: senders do not nest, however many message keys come in while one sends (a burst
// of them, a key held down). A key handled in a modal window that opened meanwhile is that
// window's: the sender beneath it waits until the window closes, so such a key starts a sender
// of its own.
namespace ks {
namespace forms {
class Application;
}

// Lets events in as a sender's wait between two characters.
void LetEventsInBetweenCharacters(forms::Application& app);

// Whether the event under way runs in a sender's wait, with no modal window or dialog opened
// since.
bool RunsInSendersWait(forms::Application& app);

}  // namespace ks
