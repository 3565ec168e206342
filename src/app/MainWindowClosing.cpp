// Closing the window and ending the session while an operation runs.
#include "app/MainWindow.h"

#include "app/ProgramState.h"
#include "app/operations/OperationRunner.h"
#include "components/MessageService.h"
#include "texts/WindowTexts.h"

#include <QCloseEvent>
#include <QSessionManager>

bool MainWindow::stopForClosing() {
    if (!m_state.Busy)
        return true;
    // The copy waits while the user decides, as it does under the Stop box.
    m_runner->hold();
    const MessageAnswer answer = MessageService::current().showMessage(
        WindowTextById(WindowText::CloseWhileRunning, m_language), m_messageTitle, MbQuestionYesNo);
    if (answer != MessageAnswer::Yes) {
        m_runner->release();
        return false;
    }
    // The operation may have ended by itself while the question was open.
    if (m_state.Busy)
        stopOperation();
    else
        m_runner->release();
    // The stopped operation closes its files and its end is reported before the window goes.
    m_runner->waitForFinished();
    return true;
}

void MainWindow::commitSessionData(QSessionManager& manager) {
    if (!m_state.Busy)
        return;
    if (!manager.allowsInteraction()) {
        // Nobody can be asked: the operation stops as the window's closing would end it.
        m_runner->abandon();
        return;
    }
    const bool stopped = stopForClosing();
    manager.release();
    if (!stopped)
        manager.cancel();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!stopForClosing()) {
        event->ignore();
        return;
    }
    emit closing();
    // A running operation ends (its files closed and kept) before the lists it uses go.
    m_runner->abandon();
    m_state.releaseLists();
    event->accept();
}
