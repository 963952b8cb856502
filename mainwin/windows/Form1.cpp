/*
 * Forwards every call to the window that ActiveMainWindow picks at the moment of that call, so a
 * change to OutOfState between calls sends later calls to the other window. No state is kept here
 * beyond the three controls, whose change handlers do nothing.
 */
#include "mainwin/windows/Form1.h"

#include <utility>

#include "mainwin/windows/Infrm.h"
#include "mainwin/windows/Outfrm.h"
#include "platform/forms/application.h"
#include "station/station_settings.h"

namespace ks {

Form1::Form1(forms::Application& app) : forms::Form(app, "Form1") {
  SetCaption("Form1");
  lblDX.SetVisible(false);
  txtCall.Change = [this] { txtCall_Change(); };
  txtDX.Change = [this] { txtDX_Change(); };
}

MainWindow& Form1::ActiveMainWindow() {
  // Get creates and loads the chosen window on its first use, so the first forwarded call can run
  // that window's Form_Load before the call itself.
  if (App().State<StationSettings>().OutOfState != 0) return App().Get<Outfrm>();
  return App().Get<Infrm>();
}

void Form1::SavePref() { WritePrefFile(App()); }

void Form1::BandFreqConversion(rig::Hertz frequencyValue) { ActiveMainWindow().BandFreqConversion(frequencyValue); }

void Form1::ModeSelection(std::string& strMode) { ActiveMainWindow().ModeSelection(strMode); }

void Form1::AfterTypedKeys(const void* source, std::function<void()> take) {
  App().Keys().AfterWaitingKeys(ActiveMainWindow(), source, std::move(take));
}

void Form1::PacketResize() { ActiveMainWindow().PacketResize(); }

void Form1::DisplayBandMapLabels() { ActiveMainWindow().DisplayBandMapLabels(); }

void Form1::BandMapSpots(std::string& qDXSpotCall, std::string& qDXSpotFreq, std::string& qDXSpotRecord) {
  ActiveMainWindow().BandMapSpots(qDXSpotCall, qDXSpotFreq, qDXSpotRecord);
}

}  // namespace ks
