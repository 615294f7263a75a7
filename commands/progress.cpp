#include "commands/progress.h"

#include "output/bounded_text.h"
#include "shell/host.h"

namespace {

// Progress lines shown since the last reset; only the first needs the line
// break that moves it off the command prompt.
int progress_lines = 0;

}  // namespace

void reset_progress() { progress_lines = 0; }

void show_progress(int done, int total) {
    // A run with nothing to label is complete: without this its closing
    // display would be 0 / 0.
    double percent = total != 0 ? static_cast<double>(done) / static_cast<double>(total) * 100.0 : 100.0;
    char number[32] = "";
    acdbRToS(percent, 2, 0, number, sizeof number);
    char text[40];
    TextBuilder(text, sizeof text).append("\\").append(number).append("%");
    if (progress_lines == 0) acutPrintf("\n");
    acutPrintf("%s", text);
    acutPrintf("\r");
    ++progress_lines;
}
