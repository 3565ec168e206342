#pragma once

#include "engine/operation/Language.h"

#include <QObject>
#include <QStringList>
#include <functional>

class FileListModel;
class FileListViews;
class ListViewSettings;
class QWidget;
class TBReg;

// The ways files enter and leave the list: the Add dialog, a drop, the clipboard, the command
// line, delete, clear and select all. Files added by the dialog or a drop are sorted in.
class FileListCommands : public QObject {
    Q_OBJECT
public:
    using LanguageSource = std::function<Language()>;
    // Asks for the files to add: (title, initial folder, file dialog filter) -> chosen paths,
    // empty when cancelled.
    using FileChooser = std::function<QStringList(const QString&, const QString&, const QString&)>;

    // The Add dialog opens over dialogParent.
    FileListCommands(QWidget* dialogParent, const TBReg& store, FileListModel& files, FileListViews& views,
                     ListViewSettings& viewSettings, LanguageSource language, QObject* parent = nullptr);

    // Tests put their own in place of the file dialog.
    void setFileChooser(FileChooser chooser);

    void addFilesByDialog();
    // The existing ones of the files dropped on the list.
    void addDroppedFiles(const QStringList& paths);
    void addFilesFromClipboard();
    // The program's arguments; sorted when the window is first shown, once the stored order is known.
    void addCommandLineFiles(const QStringList& arguments);
    void deleteSelectedFiles();
    void clearList();
    void selectAllFiles();

private:
    QStringList chooseFiles(const QString& title, const QString& folder, const QString& filter) const;

    QWidget* m_dialogParent;
    const TBReg& m_store;
    FileListModel& m_files;
    FileListViews& m_views;
    ListViewSettings& m_viewSettings;
    LanguageSource m_language;
    FileChooser m_chooseFiles;
};
