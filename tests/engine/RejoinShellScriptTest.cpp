/*
 * Checks the generated rejoin shell script under each strict POSIX shell found on the machine,
 * dash and busybox sh. Each case splits 2500 scrambled bytes into 1000-byte parts with a script
 * and optionally adds a sha256sum file of the untouched set. It then deletes the original,
 * optionally removes or alters the second part, and runs the script in a child process. On success
 * the rebuilt bytes and the exact set of files left are checked. On failure, the folder listing,
 * the part contents and a message on stderr are checked.
 */
#include "EngineTestSupport.h"

#include "engine/SplitFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs `argv` in `folder` with stdout and stderr going to the files given; returns its exit code.
int runIn(const std::filesystem::path& folder, const std::vector<std::string>& argv, const std::string& outPath,
          const std::string& errPath) {
    // This runner uses fork and execvp rather than a shell, so a script name with quotes,
    // backticks or a newline reaches the shell unchanged as one argument.
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Exit code 126 marks a failure to set up redirection or the working folder. Code 127
        // below marks a failed exec, so neither looks like a script result of 0 or 1.
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(folder.c_str()) != 0)
            ::_exit(126);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        // execvp needs the argument array ended by a null pointer.
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    // A failed fork, a failed wait or a child ended by a signal all give -1, which matches no
    // expected exit code.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool onPath(const std::string& program) {
    // Only these three fixed folders are searched, not the PATH variable.
    for (const char* folder : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
        if (::access((folder + program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

// The shells the script must work in that this machine has.
std::vector<std::vector<std::string>> shells() {
    std::vector<std::vector<std::string>> found;
    if (onPath("dash"))
        found.push_back({"dash"});
    if (onPath("busybox"))
        found.push_back({"busybox", "sh"});
    return found;
}

enum class Damage { None, MissingPart, ChangedByte };

struct ScriptCase {
    const char* what;
    std::string name;
    Damage damage;
    bool withChecksums; // NAME.sha256 from the real sha256sum, taken before any damage
    bool deleteBoth;    // the two delete options
    int exitCode;
    const char* saysOnError; // part of what the script prints on stderr
};

TEST(RejoinShellScript, RebuildsOnlyAWholeAndMatchingFileAndDeletesNothingOtherwise) {
    const std::vector<std::vector<std::string>> available = shells();
    if (available.empty())
        GTEST_SKIP() << "neither dash nor busybox is installed";
    // The odd name begins with a dash and holds quotes, a dollar sign, backticks, an ampersand, a
    // percent sign, a backslash and a newline, to test the script's quoting.
    const std::vector<ScriptCase> cases = {
        {"good set, checked", "data.bin", Damage::None, true, true, 0, ""},
        {"good set, unchecked, kept", "data.bin", Damage::None, false, false, 0, ""},
        {"missing part", "data.bin", Damage::MissingPart, false, true, 1, "Part file not found: data.bin.002"},
        {"damaged part", "data.bin", Damage::ChangedByte, true, true, 1, "does not match its checksum"},
        {"odd name", "-it's a \"$HOME\" `x` & 100% \\ name\nwith a break.bin", Damage::None, true, true, 0, ""},
    };
    for (const std::vector<std::string>& shell : available) {
        for (const ScriptCase& c : cases) {
            SCOPED_TRACE(shell.front() + ": " + c.what);
            TempDir dir;
            // 2500 bytes in 1000-byte parts give three parts of 1000, 1000 and 500 bytes, so
            // parts[1] is the second one, which the missing-part case expects to be named
            // data.bin.002.
            const std::string original = writeScrambledFile(dir / c.name, 2500);
            SplitRequest request = splitRequest(dir / c.name, dir.path().string(), 1000, std::nullopt);
            // One flag sets both delete options, so a case either keeps everything or deletes both
            // the parts and the script.
            request.script =
                RejoinScriptOptions{c.deleteBoth, c.deleteBoth, defaultRejoinScriptTexts(Language::English)};
            ScriptedHost host;
            const SplitResult split = splitFile(request, host);
            ASSERT_EQ(split.outcome, OperationOutcome::Completed);
            const std::string script = c.name + ".sh";
            struct stat info = {};
            ASSERT_EQ(::stat((dir / script).c_str(), &info), 0);
            // The script must be executable by its owner, because it is run as ./name.
            EXPECT_NE(info.st_mode & S_IXUSR, 0u);

            std::vector<std::string> parts = split.partNames;
            if (c.withChecksums) {
                // The "--" keeps names that begin with a dash from being read as options. The
                // digests are taken before any damage, so they describe the good set.
                std::vector<std::string> sha = {"sha256sum", "--"};
                sha.insert(sha.end(), parts.begin(), parts.end());
                sha.push_back(c.name);
                ASSERT_EQ(runIn(dir.path(), sha, dir / (c.name + ".sha256"), "/dev/null"), 0);
            }
            ::unlink((dir / c.name).c_str());
            if (c.damage == Damage::MissingPart) {
                ::unlink((dir / parts[1]).c_str());
                parts.erase(parts.begin() + 1);
            } else if (c.damage == Damage::ChangedByte) {
                std::string bytes = readFile(dir / parts[1]);
                // Flipping the lowest bit of byte 500 keeps the part's size, so only the checksum
                // can reveal the change.
                bytes[500] ^= 1;
                writeFile(dir / parts[1], bytes);
            }
            // These listings and contents are captured before the run to prove later that a
            // failing script changed nothing.
            std::vector<std::string> before = namesIn(dir.path());
            std::vector<std::string> partBytes;
            for (const std::string& part : parts)
                partBytes.push_back(readFile(dir / part));

            // The logs go in a separate folder so that they never appear in the listing being
            // compared.
            TempDir logs;
            std::vector<std::string> command = shell;
            command.push_back("./" + script);
            EXPECT_EQ(runIn(dir.path(), command, logs / "out", logs / "err"), c.exitCode) << readFile(logs / "err");

            if (c.exitCode == 0) {
                EXPECT_TRUE(sameBytes(readFile(dir / c.name), original));
                // After a success, the rebuilt file and any checksum file must remain. The parts
                // and the script remain only when deletion is off.
                std::vector<std::string> left = {c.name};
                if (c.withChecksums)
                    left.push_back(c.name + ".sha256");
                if (!c.deleteBoth) {
                    left.insert(left.end(), parts.begin(), parts.end());
                    left.push_back(script);
                }
                std::sort(left.begin(), left.end());
                EXPECT_EQ(namesIn(dir.path()), left);
            } else {
                // Nothing rebuilt, nothing deleted, no temporary file left.
                EXPECT_EQ(namesIn(dir.path()), before);
                for (std::size_t i = 0; i < parts.size(); ++i)
                    EXPECT_EQ(readFile(dir / parts[i]), partBytes[i]);
                // Only failing cases reach this check, and each of them has a non-empty expected
                // message.
                EXPECT_NE(readFile(logs / "err").find(c.saysOnError), std::string::npos) << readFile(logs / "err");
            }
        }
    }
}

} // namespace
