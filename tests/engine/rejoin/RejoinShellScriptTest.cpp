/*
 * Runs the POSIX shell rejoin script written by splitFile under dash and busybox sh, whichever are
 * installed, through cases of missing or altered parts, checksum files and par2 recovery files.
 * Each case splits a 2500-byte file into 1000-byte parts, removes the original, applies its damage
 * and runs the script with fork and exec. It then checks the exit code, a printed phrase and the
 * folder afterwards. On success the rebuilt file must match and the delete options must be
 * honoured; on failure the folder's names and every remaining part's bytes must be unchanged.
 */
#include "engine/EngineTestSupport.h"

#include "engine/split/SplitFile.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs `argv` in `folder` with stdout and stderr going to the files given; returns its exit code.
int runIn(const std::filesystem::path& folder, const std::vector<std::string>& argv, const std::string& outPath,
          const std::string& errPath) {
    // The child opens the output files before chdir, so relative paths resolve against the test's
    // directory. It exits with 126 if redirection or chdir fails and with 127 if exec fails.
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(folder.c_str()) != 0)
            ::_exit(126);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    // Returns -1 when fork or waitpid fails or the child did not exit normally, for example when a
    // signal killed it.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool onPath(const std::string& program) {
    // Looks in three fixed folders rather than reading PATH.
    for (const char* folder : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
        if (::access((folder + program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

// The shells the script must work in that this machine has.
std::vector<std::vector<std::string>> shells() {
    // Each entry is the argv prefix that starts that shell; an empty result makes the test skip.
    std::vector<std::vector<std::string>> found;
    if (onPath("dash"))
        found.push_back({"dash"});
    if (onPath("busybox"))
        found.push_back({"busybox", "sh"});
    return found;
}

enum class Damage { None, MissingPart, ChangedByte, TwoPartsMissing };

// Recovery files made by the real par2 over the parts, able to rebuild one of them.
enum class Recovery { None, Par2Installed, Par2NotInstalled };

struct ScriptCase {
    const char* what;
    std::string name;
    Damage damage;
    bool withChecksums; // NAME.sha256 from the real sha256sum, taken before any damage
    bool deleteBoth;    // the two delete options
    Recovery recovery;
    int exitCode;
    const char* says; // part of what the script prints
};

// 2500 bytes in parts of 1000 give three parts, the last holding 500, so parts[1] is always a full
// middle part.
constexpr std::int64_t PartSize = 1000;

// A folder for PATH with the commands the script needs, but not par2.
void linkToolsWithoutPar2(const std::filesystem::path& bin, const std::vector<std::string>& shell) {
    // Tools found in neither folder are skipped without error. With PATH set to this folder alone,
    // par2 cannot be found even when it is installed.
    for (const std::string& tool : {shell.front(), std::string("cat"), std::string("rm"), std::string("mv"),
                                    std::string("tail"), std::string("sha256sum")}) {
        for (const char* folder : {"/usr/bin/", "/bin/"}) {
            if (::access((folder + tool).c_str(), X_OK) == 0) {
                std::filesystem::create_symlink(folder + tool, bin / tool);
                break;
            }
        }
    }
}

TEST(RejoinShellScript, RebuildsOnlyMatchingWhole) {
    const std::vector<std::vector<std::string>> available = shells();
    if (available.empty())
        GTEST_SKIP() << "neither dash nor busybox is installed";
    const bool par2 = onPath("par2");
    const Recovery installed = Recovery::Par2Installed;
    const std::vector<ScriptCase> cases = {
        {"good set, checked", "data.bin", Damage::None, true, true, Recovery::None, 0, ""},
        {"good set, unchecked, kept", "data.bin", Damage::None, false, false, Recovery::None, 0, ""},
        {"missing part", "data.bin", Damage::MissingPart, false, true, Recovery::None, 1,
         "Part file not found: data.bin.002"},
        {"damaged part", "data.bin", Damage::ChangedByte, true, true, Recovery::None, 1, "does not match its checksum"},
        {"odd name", "-it's a \"$HOME\" `x` & 100% \\ name\nwith a break.bin", Damage::None, true, true, Recovery::None,
         0, ""},
        {"good set with recovery files", "data.bin", Damage::None, true, true, installed, 0, "Checksum correct."},
        {"missing part repaired", "data.bin", Damage::MissingPart, false, true, installed, 0,
         "repairing the parts with data.bin.par2"},
        {"damaged part repaired", "data.bin", Damage::ChangedByte, true, false, installed, 0,
         "repairing the parts with data.bin.par2"},
        {"odd name, missing part repaired", "Grüße & 100% $x 'it's'.bin", Damage::MissingPart, true, true, installed, 0,
         "Checksum correct."},
        {"more lost than recovery data", "data.bin", Damage::TwoPartsMissing, true, true, installed, 1,
         "par2 could not repair the parts."},
        {"recovery files without par2", "data.bin", Damage::MissingPart, true, true, Recovery::Par2NotInstalled, 1,
         "the par2 command that repairs with them is not installed: data.bin.par2"},
    };
    for (const std::vector<std::string>& shell : available) {
        for (const ScriptCase& c : cases) {
            SCOPED_TRACE(shell.front() + ": " + c.what);
            // Recovery cases fail rather than skip when par2 is absent, since without it the
            // script's repair cannot be tested.
            if (c.recovery != Recovery::None && !par2) {
                ADD_FAILURE() << "par2 is not installed";
                continue;
            }
            TempDir dir;
            const std::string original = writeScrambledFile(dir / c.name, 2500);
            SplitRequest request = splitRequest(dir / c.name, dir.path().string(), PartSize, std::nullopt);
            // Both delete options follow deleteBoth, and the last option is on exactly when the
            // case has recovery files.
            request.script = RejoinScriptOptions{
                c.deleteBoth, c.deleteBoth, defaultRejoinScriptTexts(Language::English), c.recovery != Recovery::None};
            ScriptedHost host;
            const SplitResult split = splitFile(request, host);
            ASSERT_EQ(split.outcome, OperationOutcome::Completed);
            const std::string script = c.name + ".sh";
            struct stat info = {};
            ASSERT_EQ(::stat((dir / script).c_str(), &info), 0);
            // The script must be executable by its owner, though the test runs it through an
            // explicit shell.
            EXPECT_NE(info.st_mode & S_IXUSR, 0u);

            std::vector<std::string> parts = split.partNames;
            // Sums are taken over the parts and the whole file while all are intact, so later
            // damage shows as a mismatch.
            if (c.withChecksums) {
                std::vector<std::string> sha = {"sha256sum", "--"};
                sha.insert(sha.end(), parts.begin(), parts.end());
                sha.push_back(c.name);
                ASSERT_EQ(runIn(dir.path(), sha, dir / (c.name + ".sha256"), "/dev/null"), 0);
            }
            if (c.recovery != Recovery::None) {
                // A block size equal to PartSize and a single recovery block cover one lost part
                // but not two, which the TwoPartsMissing case relies on.
                std::vector<std::string> create = {
                    "par2", "create", "-q", "-s" + std::to_string(PartSize), "-c1", "-n1", c.name + ".par2"};
                create.insert(create.end(), parts.begin(), parts.end());
                ASSERT_EQ(runIn(dir.path(), create, "/dev/null", "/dev/null"), 0);
            }
            ::unlink((dir / c.name).c_str());
            std::vector<std::string> missing;
            if (c.damage == Damage::MissingPart)
                missing = {parts[1]};
            else if (c.damage == Damage::TwoPartsMissing)
                missing = {parts[0], parts[1]};
            for (const std::string& part : missing)
                ::unlink((dir / part).c_str());
            if (c.damage == Damage::ChangedByte) {
                std::string bytes = readFile(dir / parts[1]);
                // Flips the lowest bit of one byte in the middle of the second part.
                bytes[500] ^= 1;
                writeFile(dir / parts[1], bytes);
            }
            // Snapshots taken after damage, so the failure cases can show the script changed
            // nothing; a missing part is recorded as empty.
            std::vector<std::string> before = namesIn(dir.path());
            std::vector<std::string> partBytes;
            for (const std::string& part : parts)
                partBytes.push_back(std::filesystem::exists(dir / part) ? readFile(dir / part) : "");

            TempDir logs;
            TempDir bin;
            std::vector<std::string> command = shell;
            if (c.recovery == Recovery::Par2NotInstalled) {
                linkToolsWithoutPar2(bin.path(), shell);
                // env replaces PATH for the shell, so the script finds only the linked tools.
                command.insert(command.begin(), {"env", "PATH=" + bin.path().string()});
            }
            command.push_back("./" + script);
            const int exitCode = runIn(dir.path(), command, logs / "out", logs / "err");
            const std::string said = readFile(logs / "out") + readFile(logs / "err");
            EXPECT_EQ(exitCode, c.exitCode) << said;
            EXPECT_NE(said.find(c.says), std::string::npos) << said;

            if (c.exitCode == 0) {
                EXPECT_TRUE(sameBytes(readFile(dir / c.name), original));
                // Whatever was there stays, the repaired part joins it (par2 keeps a damaged one
                // under a name of its own), and the delete options take the parts and the script.
                std::set<std::string> left(before.begin(), before.end());
                left.insert(c.name);
                left.insert(missing.begin(), missing.end());
                if (c.damage == Damage::ChangedByte && c.recovery != Recovery::None)
                    left.insert(parts[1] + ".1");
                if (c.deleteBoth) {
                    for (const std::string& part : parts)
                        left.erase(part);
                    left.erase(script);
                } else {
                    for (std::size_t i = 0; i < parts.size(); ++i)
                        EXPECT_TRUE(sameBytes(readFile(dir / parts[i]), original.substr(i * PartSize, PartSize)));
                }
                EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>(left.begin(), left.end()));
            } else {
                // Nothing rebuilt, nothing deleted, no temporary file left.
                EXPECT_EQ(namesIn(dir.path()), before);
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    if (std::filesystem::exists(dir / parts[i])) {
                        EXPECT_EQ(readFile(dir / parts[i]), partBytes[i]);
                    }
                }
            }
        }
    }
}

} // namespace
