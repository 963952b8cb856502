#pragma once
// One main window, typed into through the Qt view in the ways the burst tests compare: key by
// key with the program idle between keys, in one burst faster than the program takes them,
// and as the window system hands keys typed at 8 ms a key to a program that gets the
// processor now and then. On virtual time.
//
// One rule tells the slow typist apart: the hold after a line refused as a duplicate when a
// key left the call box (Space, Tab, a digit that starts the serial). Typed slowly, no key
// comes during the hold, since the program takes none for its seconds; typed fast, the keys
// behind the refusing one are all typed during it, and they are the rest of the refused
// line: they go with it up to and with its Enter, or up to the first key that types nothing
// (Esc, a function or arrow key, an Alt letter), which is struck after the hold with every
// key behind it; with neither, they all go. So the slowly typed run leaves out exactly those
// keys: after each key it looks whether that key left the call box refused (the call box
// held a call, the key was no Enter, the program held for the duplicate's seconds and the
// message label tells "Duplicate ..."), and then skips what the rule gives to the refused
// line. A line refused by Enter keeps every key behind it, whichever way it is typed.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "mainwin/main_window.h"
#include "tests/qt_fit/fit_bench.h"
#include "tests/qt_fit/typed_keys.h"
#include "tests/qt_fit/typed_strokes.h"

class QWindow;

namespace ks::testing {

class KeyFeed;

// What a run leaves: the contacts of log.txt, band, mode and the focused box.
struct BurstOutcome {
  std::vector<std::string> log;
  std::string band, mode, focus;
  friend bool operator==(const BurstOutcome&, const BurstOutcome&) = default;
  friend std::ostream& operator<<(std::ostream& os, const BurstOutcome& o) {
    os << "band " << o.band << ", mode " << o.mode << ", focus " << o.focus << ", log:";
    for (const std::string& line : o.log) os << " [" << line << "]";
    return os;
  }
};

enum class Window { kInState, kOutOfState };

// One main window over a log of two contacts on 20 m in CW, worked from Centre: W1AAA (ME,
// or York county in the out-of-state window) and K3XYZ (PA, York). Each run starts from the
// same state: this log, 20 m, CW, logged on, an empty line with the focus in the call box.
class BurstStation {
 public:
  explicit BurstStation(Window kind);
  ~BurstStation();
  BurstStation(const BurstStation&) = delete;
  BurstStation& operator=(const BurstStation&) = delete;

  // Every key put into Qt's queue before the program takes the first.
  BurstOutcome Burst(const std::vector<Stroke>& strokes);
  // Each key once the program is idle; the keys that the hold's rule gives to a line refused
  // as a key left the call box are skipped (see the top of the file). `typed` tells which
  // keys were typed ("-" for one skipped).
  BurstOutcome Slowly(const std::vector<Stroke>& strokes, std::string& typed);
  // The keys typed at 8 ms a key and handed to Qt by the window system's road in batches,
  // each a while after its last key was typed, drawn from `seed`; between batches the program
  // runs a few of its events or none, and the clock goes on as if it were stopped. A batch
  // whose time has come is delivered wherever the program lets events in, its DoEvents
  // included, all keys of it before anything else runs. A {Wait} lets every key before it
  // in and the program go idle.
  BurstOutcome Starved(const std::vector<Stroke>& strokes, std::uint32_t seed);

 private:
  void WriteLog();
  void Reset();
  void Idle();
  BurstOutcome Now();
  QWindow* Handle();

  FitBench bench_;
  TypedKeys keys_{bench_};
  Window kind_;
  MainWindow* window_ = nullptr;
  KeyFeed* feed_ = nullptr;  // the keys of a starved run, while it lasts
};

// Sequences drawn from a fixed seed, each of 4 to 13 pieces of `alphabet` (pieces in the
// notation of typed_strokes.h).
std::vector<std::string> DrawnSequences(const std::vector<std::string>& alphabet, std::uint32_t seed, int count);
// The keys an operator types: calls (one worked on this band and mode), serials, exchanges,
// Space, Tab, Backspace, Enter, Esc, function and arrow keys and Alt letters (menu access
// keys and one of no menu).
const std::vector<std::string>& OperatorKeys();

}  // namespace ks::testing
