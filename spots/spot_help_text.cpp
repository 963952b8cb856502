/*
 * Builds the help text for the DX spotting options from fixed paragraphs chosen by the spot
 * source's name. SpotHelpText compares the name without regard to case against four sources.
 * "None" gets every source's block, while each other source gets only its own block. All known
 * sources then share the closing block, and every paragraph ends with a blank line.
 */
#include "spots/spot_help_text.h"

#include <initializer_list>

#include "platform/vb/text.h"

namespace ks {

namespace {

// Shown only for "None", before the per-source blocks.
constexpr const char* kGeneral[] = {
    "Use this form to configure your DX spotting options.  After you make your selections, a list or band map "
    "will display on the main form (as selected here) to keep you updated on the latest packet spots.",
    "The list will show the last 2-3 posts on the main form depending on your screen size.  The band map will "
    "display the prefixes posted for your current band.  To see the whole call and frequency, move your mouse over "
    "the prefix and observe either the tool tip or the Possible Duplicates box.",
    "The program keeps the last 50 DX posts regardless of band in memory. Your band map will cycle through these "
    "posts as they are received.  Posts received within the last 10 minutes will be yellow; posts 10-30 minutes "
    "old will be white and posts 30-60 minutes old will be gray.",
    "If you are using the program's rig control features, you can right click any spot displayed on the main "
    "form's band map or HF spectrum map to tune your rig to the spot frequency. Right clicking will not change "
    "frequency when displaying the DX spots in list mode.",
};

constexpr const char* kTelnet[] = {
    "If you have an Internet connection (either telephone line or high speed), the Telnet option is very easy to "
    "implement.  Just connect to the Internet by your regular ISP and click Open on this form.  Type your call sign "
    "when prompted and press enter.",
};

constexpr const char* kTNC[] = {
    "To use a Packet TNC, you will have to check your modem documentation for the proper serial port settings.  Use "
    "either Crtl C or the Esc key to send the Hex character to put your TNC in command mode (you do not have to "
    "press enter to send the Hex character).  Otherwise, just type and press enter to send text.",
    "One nice feature with the packet option is that you don't actually have to connect to another packet station. "
    " Just click the DX Only check box so that only packets identified as DX will be displayed.  As long as DX posts "
    "are being transmitted the software will check recent posts to eliminate duplicate posts.  Even if you are "
    "connected, it is a good idea to check this box to eliminate miscellaneous comments, etc.",
};

constexpr const char* kClosing[] = {
    "When you have configured your DX spotting options, click Open to initiate the communication.  Then click Done "
    "to return to the main form.",
    "If the list is being displayed on the main form, you can click on it to quickly return to this form.  To "
    "return the main form to the original display, select None from the spotting options.",
};

// Appended last for every known source except Telnet.
constexpr const char* kFinal =
    "This code was developed and tested with a Kantronics KPC3+ TNC.  I look forward to hearing about your "
    "experiences with different hardware.";

// Two CRLF pairs end each paragraph, giving a blank line between paragraphs and a trailing blank
// line at the end of the text.
constexpr const char* kParagraphEnd = "\r\n\r\n";

// N is deduced from the array, so a paragraph added to any block array needs no other change.
template <std::size_t N>
void AddBlock(std::string& text, const char* const (&paragraphs)[N]) {
  for (const char* p : paragraphs) text.append(p).append(kParagraphEnd);
}

// Built from std::string items because one item joins kAGWDownloadAddress at run time. Each of the
// eight items becomes its own paragraph.
void AddAGWBlock(std::string& text) {
  for (const std::string& p :
       {std::string("This program will also interface with the AGW Packet Engine.  The AGW Packet engine will "
                    "interface with your existing sound card (or TNC including Baypac) to send and receive Packet.  "
                    "To use the AGW Packet Engine:"),
        std::string("- Download the freely available software from ") + kAGWDownloadAddress,
        std::string("The file to download is AGWPE.zip.  Instructions for use are on this website as well."),
        std::string("- Run the Packet Engine software and configure it as described on the AGW Packet Engine website "
                    "for your sound card or TNC."),
        std::string("- Click Open from this program."),
        std::string("To send a connect request using the AGW packet engine, type in the format of"),
        std::string(":C Corvane     or to disconnect :D"),
        std::string("and press enter (you can also use the Esc key to add a colon).")}) {
    text.append(p).append(kParagraphEnd);
  }
}

}  // namespace

// For example, "telnet" yields the Telnet paragraph plus the two closing ones: 3 paragraphs.
// "None" yields 4 + 1 + 2 + 8 + 2 + 1 = 18 paragraphs.
std::string SpotHelpText(std::string_view source) {
  std::string text;
  const bool none = vb::EqualsNoCase(source, "None");
  const bool tnc = vb::EqualsNoCase(source, "TNC");
  const bool telnet = vb::EqualsNoCase(source, "Telnet");
  const bool agw = vb::EqualsNoCase(source, "AGW Packet Engine");
  // An empty or unknown name returns an empty string, without even the closing block.
  if (!none && !tnc && !telnet && !agw) return text;
  if (none) AddBlock(text, kGeneral);
  if (none || telnet) AddBlock(text, kTelnet);
  if (none || tnc) AddBlock(text, kTNC);
  if (none || agw) AddAGWBlock(text);
  AddBlock(text, kClosing);
  if (!telnet) text.append(kFinal).append(kParagraphEnd);
  return text;
}

}  // namespace ks
