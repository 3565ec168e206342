/*
 * Fixture shared by the main-window tests: each test starts from a removed settings store and a
 * valid temporary folder, and builds its window on demand over one ProgramState. setList and
 * select change the list model and the view's selection the way a user would, and listedNames
 * reads the names back in row order. openWindow must be called before any helper that reaches
 * m_window.
 */
#pragma once

#include "TestFiles.h"
#include "app/MainWindow.h"
#include "app/ProgramState.h"
#include "app/list/FileListModel.h"
#include "app/list/FileListViews.h"
#include "components/Mnemonics.h"
#include "core/TBReg.h"
#include "texts/ProgramIdentity.h"

#include <QCoreApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A main window on a fresh settings store, and a folder of small files to list.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Removing the store file makes every test a first start; tests push their own values
        // after SetUp and before openWindow.
        QFile::remove(store().storePath());
        ASSERT_TRUE(m_folder.isValid());
    }

    // A new handle is made on each call, so tests use it both to seed values before the window
    // exists and to read what the window stored.
    static TBReg store() { return TBReg(ProgramIdentity::SettingsProgram, ProgramIdentity::SettingsCompany); }

    MainWindow& openWindow(const QStringList& commandLine = {}) {
        // The new window is built before the old one is released by the assignment, so a test can
        // open several windows in turn on the same m_state.
        m_window = std::make_unique<MainWindow>(m_state, commandLine);
        return *m_window;
    }

    QString file(const QString& name, qint64 size = 1) { return makeTestFile(m_folder.path(), name, size); }

    // Lists `items` files and selects the first `selected` of them.
    void setList(int items, int selected) {
        FileListModel* list = m_window->fileList();
        // The list is rebuilt only when the count differs, so consecutive calls with the same
        // count keep the same rows and only change the selection; rebuilt lists reuse the names
        // file0.bin upward.
        if (list->itemCount() != items) {
            list->clearList();
            QStringList paths;
            for (int i = 0; i < items; ++i)
                paths.append(file(QStringLiteral("file%1.bin").arg(i)));
            list->AddFilesToList(paths);
        }
        select(selected);
    }

    void select(int firstRows) {
        QItemSelectionModel* selection = m_window->listView()->selectionModel();
        selection->clearSelection();
        for (int row = 0; row < firstRows; ++row)
            selection->select(m_window->fileList()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Delivers pending events so that updates the window makes in response to the selection
        // are done before the caller checks them.
        QCoreApplication::processEvents();
    }

    QStringList listedNames() const {
        QStringList names;
        for (int row = 0; row < m_window->fileList()->itemCount(); ++row)
            names.append(m_window->fileList()->item(row).name);
        return names;
    }

    // Members are destroyed in reverse order, so the window goes before m_state and m_folder.
    QTemporaryDir m_folder;
    ProgramState m_state;
    std::unique_ptr<MainWindow> m_window;
};
