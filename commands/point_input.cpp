/*
 * Pairs acedGetPoint with acedGetInput on every pass and lets their two status codes decide
 * between a picked point and a typed text.
 */
#include "commands/point_input.h"

#include "output/bounded_text.h"

int get_point_or_keyword(const char *prompt, const char *default_keyword, const ads_real *base, char *reply,
                         std::size_t reply_size, ads_point point) {
    const char *keyword = default_keyword != nullptr ? default_keyword : "";
    copy_text(reply, reply_size, "");

    char shown[512];
    TextBuilder shown_prompt(shown, sizeof shown);
    shown_prompt.append(prompt);
    // With the prompt Point and the keyword A the user sees Point<A>:, and without a keyword the
    // prompt alone.
    if (keyword[0] != '\0') {
        shown_prompt.append("<").append(keyword).append(">:");
    }

    // Once only: the host asks again by itself for an answer it refuses.
    acedInitGet(RSG_OTHER, "");
    // Only a successful acedGetInput ends the loop; point_status then tells a pick from a text.
    for (;;) {
        ads_point picked = {0.0, 0.0, 0.0};
        const int point_status = acedGetPoint(base, shown, picked);
        char text[kReplySize];
        text[0] = '\0';
        const int input_status = acedGetInput(text, sizeof text);

        if (input_status == RTNORM && point_status != RTNORM) {
            if (text[0] == '\0') {
                copy_text(text, sizeof text, keyword);
            }
            point[0] = point[1] = point[2] = 0.0;
            // Still empty only when the keyword was empty too, so a caller without one gets X for
            // Enter.
            if (text[0] == '\0') {
                copy_text(text, sizeof text, "X");
            }
            copy_text(reply, reply_size, text);
            return 2;
        }
        if (input_status == RTNORM && point_status == RTNORM) {
            point[0] = picked[0];
            point[1] = picked[1];
            point[2] = picked[2];
            copy_text(reply, reply_size, keyword);
            return 1;
        }
    }
}
