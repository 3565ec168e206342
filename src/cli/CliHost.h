#pragma once

#include "cli/ProgressLine.h"
#include "engine/operation/Language.h"
#include "engine/operation/OperationHost.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command-line side of an operation: questions on the terminal when stdin is one, -y
// answering yes, otherwise a refusal; Ctrl+C as the stop request; notices on stderr.
class CliHost : public OperationHost {
public:
    CliHost(Language language, bool assumeYes);

    // Runs operation(*this) with the progress line of `total` bytes shown (when `show`).
    template <class Operation>
    auto runShowingProgress(std::int64_t total, bool show, Operation operation) {
        TerminalProgress progress(m_byteCounter, total, show);
        m_progress = &progress;
        auto result = operation(*this);
        m_progress = nullptr;
        return result;
    }

    std::atomic<std::int64_t>& byteCounter() override { return m_byteCounter; }
    bool stopRequested() override;
    void currentFile(const std::string& text) override;
    bool confirmOverwrite(const std::string& path) override;
    // Always no, whatever -y says: the tool cannot leave a trap for a later join. Says why.
    bool confirmUnprovenPartsLeft(const std::vector<std::string>& paths) override;
    void partMissing(const std::string& path) override;
    ExistingOutputChoice existingOutput(const std::string& path) override;
    std::optional<std::string> newOutputName(const std::string& currentName) override;

    // A message on stderr, with the progress line out of the way.
    void tell(const QString& text);

    // Standard input carries the operation's bytes: no question is read from it.
    void takeInputAsData() { m_inputIsData = true; }

    // A question was refused and the refusal told: nobody could be asked, or a safety rule said no.
    bool refusalTold() const { return m_refusalTold; }

    // Whether to replace an existing output is asked on the terminal whatever -y says: its name
    // came from a file another tool wrote, not from the user.
    void askInPerson() { m_askInPerson = true; }

private:
    enum class Answer { Yes, No, Cancel };
    // Asks on the terminal; an ended input or Ctrl+C gives the default (No, or Cancel if offered).
    Answer ask(const QString& question, bool withCancel);
    bool canAsk();
    void refuse(const std::string& path);

    const Language m_language;
    const bool m_assumeYes;
    std::atomic<std::int64_t> m_byteCounter{0};
    TerminalProgress* m_progress = nullptr;
    bool m_refusalTold = false;
    bool m_inputIsData = false;
    bool m_askInPerson = false;
};
