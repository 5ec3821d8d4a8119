/*
 * Runs an entry dialog until its texts convert and the optional check accepts them. Each pass
 * builds a new dialog from the record's texts, so a rejected entry comes back as typed.
 */
#include "forms/numeric_dialog.h"

#include "core/numbers.h"
#include "tv/commands.h"
#include "tv/msgbox.h"
#include "tv/text.h"

namespace kestrova {

std::int16_t ConvertTexts(std::span<const Conversion> conversions) {
    for (const Conversion& conversion : conversions) {
        const NumberReading reading = ReadNumber(conversion.text->view());
        *conversion.number = reading.code == 0 ? reading.value : 0.0;
        // Stops after the faulty number was zeroed; numbers converted earlier keep their new
        // values.
        if (reading.code != 0) return reading.code;
    }
    return 0;
}

bool RunNumericDialog(Context& context, const DialogBuilder& build, const tv::DataBlock& block,
                      std::span<const Conversion> conversions, std::int16_t* convertCode,
                      const EntryCheck& check) {
    for (;;) {
        std::uint16_t command = tv::cmCancel;
        {
            // This scope destroys the dialog before an error box or the check runs.
            std::unique_ptr<tv::Dialog> dialog = build();
            dialog->setData(block);
            command = ExecuteDialog(context, *dialog);
            if (command != tv::cmCancel) dialog->getData(block);
        }
        // After Cancel this converts the texts as they were before the pass, so a bad text already
        // in the record brings the dialog back even then.
        const std::int16_t code = ConvertTexts(conversions);
        if (convertCode != nullptr) *convertCode = code;
        if (code != 0) {
            ShowNumberEntryError(context);
            continue;
        }
        const bool cancelled = command == tv::cmCancel;
        if (!check || check(cancelled)) return cancelled;
    }
}

void ShowNumberEntryError(Context& context) {
    tv::messageBoxWithBell(context.app, kNumberEntryMessage, tv::mfError | tv::mfOKButton);
}

void ShowTimeEntryError(Context& context) {
    tv::messageBoxWithBell(context.app, kTimeEntryMessage, tv::mfError | tv::mfOKButton);
}

} // namespace kestrova
