#pragma once
// Asks the X server to send the repeats of a key held down as presses with no release between
// them (the keyboard extension's detectable auto-repeat, for Qt's connection), which tells a
// held key from keys struck again (held_keys.h). True when the server does so from now on;
// false where it cannot, off X, or without the extension.
namespace ks::qt {

bool AskForRepeatsWithoutReleases();

}  // namespace ks::qt
