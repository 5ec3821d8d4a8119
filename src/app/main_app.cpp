// TMainApp: the program's menus and status line, command dispatch through the command
// table, and the event filter.
#include "app/main_app.h"

#include "app/help.h"
#include "app/hints.h"
#include "app/menus.h"
#include "app/text_viewer.h"
#include "files/save_retrieve.h"
#include "subject/user_info_dialog.h"
#include "tv/menu.h"

#include <filesystem>
#include <system_error>

namespace kestrova {

TMainApp::TMainApp(tv::Terminal& terminal, ProgramState& state, const CommandTable& commands,
                   AppOptions appOptions)
    : tv::Application(terminal), commands_(commands),
      stopForShell_(std::move(appOptions.stopForShell)), context_{state,
                                                                  *this,
                                                                  std::move(appOptions.today),
                                                                  std::move(appOptions.programPath),
                                                                  &commands,
                                                                  appOptions.printerTimeout,
                                                                  ExitSignalPending} {
    name = "Kestrova";
    setMenuBar(InitMenuBar(getExtent()));
    setStatusLine(InitStatusLine(getExtent()));
    if (appOptions.showWelcome) {
        ShowWelcome(context_);
        // The desktop without the Hello box first: the look-up reads the whole folder.
        presentFrame();
        AnnounceRecoveryFile(context_);
    }
    SetDefaultDate(context_);
    // After the date default, which would otherwise replace the file's date.
    if (!appOptions.startupFile.empty()) {
        // The full path, as the file dialog would give it; as typed when there is no
        // current directory to join it with.
        std::error_code error;
        const std::filesystem::path full = std::filesystem::absolute(appOptions.startupFile, error);
        RetrieveResultsFrom(context_, error ? appOptions.startupFile : full.string());
    }
}

void TMainApp::getEvent(tv::Event& event) {
    tv::Application::getEvent(event);
    if (event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbCtrlZ) {
        SuspendProgram(*this, stopForShell_);
        clearEvent(event);
        return;
    }
    ProgramState& state = context_.state;
    if (event.what == tv::evCommand && event.message.command == tv::cmHelp && !state.HelpInUse) {
        state.HelpInUse = true;
        struct InUse {
            bool& flag;
            ~InUse() { flag = false; }
        } inUse{state.HelpInUse};
        if (ShowHelp(context_, currentHelpCtx())) clearEvent(event);
        return;
    }
    if (event.what == tv::evMouseDown && event.mouse.buttons != tv::mbLeftButton)
        event.what = tv::evNothing;
}

void TMainApp::wakeUp() {
    HandleRecordedSignals(*this, stopForShell_);
}

void TMainApp::quitFromNotice() {
    throw ProgramExit{};
}

void TMainApp::handleEvent(tv::Event& event) {
    tv::Application::handleEvent(event);
    if (event.what != tv::evCommand) return;
    const std::uint16_t command = event.message.command;
    if (commands_.Run(command, context_)) clearEvent(event);
}

} // namespace kestrova
