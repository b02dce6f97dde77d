// Stand-in until the user interface kit is written.
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/textentry.h"
// The drawing and writing calls have empty bodies, so nothing reaches the screen, and no dialog
// here waits for a key.
void DrawButton(int16_t, int16_t, const std::string&, bool) {}
void PressButton(int16_t, int16_t, const std::string&, bool) {}
void DrawLetterBox(int16_t, int16_t, const std::string&, bool) {}
void PressLetterBox(int16_t, int16_t, const std::string&, bool) {}
void DrawSmallButton(int16_t, int16_t, const std::string&, bool) {}
void PressSmallButton(int16_t, int16_t, const std::string&, bool) {}
void DrawDialogFrame(int16_t, int16_t, int16_t, int) {}
// The answer is no at once, so a caller's yes branch is not taken.
bool YesNoDialog(int16_t, int16_t, const std::string&) { return false; }
void OkDialog(int16_t, int16_t) {}
void AnswerDialog(bool, const std::string&, const std::string&) {}
// The count is 1 and not 0, so a loop over the players still runs once.
int16_t PlayerCountDialog(int16_t, int16_t, const std::string&) { return 1; }
// Whatever the caller's string held is lost, as if an empty line had been entered.
void TextPromptDialog(int16_t, int16_t, const std::string&, std::string& text) { text.clear(); }
void PlayerNameDialog(int) {}
void WriteAt(int, int, const std::string&, int) {}
void WriteText(const std::string&, int) {}
void WriteChar(char, int) {}
void EditLine(std::string& text, int, int, int, uint16_t) { text.clear(); }
