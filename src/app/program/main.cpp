/*
 * Starts the windowed program: builds the main window from the command-line words, hooks store
 * write failures to a message box, shows the window, reports a failed read of the stored state,
 * and runs the event loop. An exception thrown while setting up or running is shown in a critical
 * box.
 */
#include "app/MainWindow.h"
#include "app/ProgramState.h"
#include "components/MessageService.h"
#include "components/enhancedform/TEnhancedFormProgram.h"
#include "dialogs/DialogWidgets.h"
#include "texts/ProgramIdentity.h"
#include "texts/StoreTexts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <exception>

int main(int argc, char** argv) {
    // The program-wide lists exist before any window does.
    ProgramState state;
    QApplication app(argc, argv);
    try {
        QApplication::setApplicationName(ProgramIdentity::Name);
        QGuiApplication::setDesktopFileName(ProgramIdentity::DesktopId);

        // mid(1) drops the program's own path, so the window receives only the user's words.
        MainWindow window(state, QApplication::arguments().mid(1));
        window.createDialogs();
        attachProgramDecoration(&window, ProgramWindowKind::MainWindow);
        // The handler can outlive the window, so it holds a guarded pointer and shows nothing once
        // the window is gone.
        const QPointer<MainWindow> shown(&window);
        TBReg::setWriteFailureHandler([shown](const TBRegWriteFailure& failure) {
            if (shown)
                MessageService::current().showMessage(StoreFailureText(failure, shown->language()),
                                                      shown->messageTitle(), MbExclamationOk);
        });
        centreOnScreen(&window);
        window.show();
        // Read after show(), so any problem box appears over the visible window.
        if (const SettingsFileRead store = window.reg().readState(); store.failed())
            MessageService::current().showMessage(
                StoreReadProblemText(window.reg().storePath(), store, window.language()), window.messageTitle(),
                MbExclamationOk);
        const int result = app.exec();
        // Cleared before the window leaves scope, so no later write failure reaches it.
        TBReg::setWriteFailureHandler(nullptr);
        return result;
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, ProgramIdentity::Name, QString::fromLocal8Bit(error.what()));
    }
    // Reached only after a caught exception, whose box has been shown; main then returns 0.
    return 0;
}
