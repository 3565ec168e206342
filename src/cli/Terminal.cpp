#include "cli/Terminal.h"

#include "cli/StopSignal.h"

#include <cerrno>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

// Without stdio, whose buffered writes give up at the first signal that interrupts them.
int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

} // namespace

bool StdinIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

bool StderrIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

int WriteOut(std::string_view text) {
    return WriteAll(STDOUT_FILENO, text.data(), text.size());
}

void WriteError(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Where stderr cannot be written, there is nowhere left to report to.
    WriteAll(STDERR_FILENO, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void PrintError(const QString& text) {
    WriteError(text + u'\n');
}

std::optional<QString> AskLine(const QString& question) {
    WriteError(question);
    std::optional<QString> answer;
    std::string line;
    while (!StopSignalled()) {
        // Ctrl+C wakes the wait through its own descriptor, whichever thread the signal hit.
        pollfd wait[2] = {{STDIN_FILENO, POLLIN, 0}, {StopSignalDescriptor(), POLLIN, 0}};
        const int ready = ::poll(wait, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        char c = 0;
        if (ready < 0 || wait[1].revents != 0 || ::read(STDIN_FILENO, &c, 1) != 1)
            break; // Ctrl+C, the end of input or an unreadable terminal
        if (c == '\n') {
            answer = QString::fromUtf8(line);
            break;
        }
        line += c;
    }
    if (!answer)
        WriteError(QStringLiteral("\n"));
    return answer;
}
