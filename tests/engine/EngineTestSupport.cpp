/*
 * Shared helpers for the engine tests. They provide a temporary folder that removes itself, file
 * reading and writing, two generators of reproducible contents, a byte comparison that reports
 * only sizes and the first differing offset, and a shell runner that captures output. ScriptedHost
 * answers an operation's questions from answers queued before the run, and records each question
 * and notice for the test to read afterwards.
 */
#include "EngineTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

TempDir::TempDir() {
    // mkdtemp fills in the trailing XXXXXX in place, so it needs the writable buffer that data()
    // gives since C++17.
    std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir() {
    // Errors are swallowed because a destructor must not throw, so a folder that cannot be removed
    // stays behind.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Checking the flush turns a failed open or a short write into an exception instead of a
    // silently short file.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool exists(const std::string& path) {
    std::error_code ignored;
    // symlink_status does not follow links, so a dangling symlink counts as existing, and an error
    // counts as absent.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

std::string countingBytes(std::int64_t size) {
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Offset i holds i mod 256; for example, offset 300 holds 44.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 256);
    return bytes;
}

std::string writeCountingFile(const std::string& path, std::int64_t size) {
    std::string bytes = countingBytes(size);
    writeFile(path, bytes);
    return bytes;
}

std::string scrambledBytes(std::int64_t size) {
    // The generator is seeded with the size, so equal sizes always give equal bytes, in every run.
    std::mt19937_64 generator(size);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    for (std::size_t i = 0; i < bytes.size(); i += sizeof(std::uint64_t)) {
        const std::uint64_t word = generator();
        // Each step copies one 8-byte word and the last copy is cut short; for size 2500 the final
        // step copies 4 bytes at offset 2496.
        std::memcpy(bytes.data() + i, &word, std::min(sizeof word, bytes.size() - i));
    }
    return bytes;
}

std::string writeScrambledFile(const std::string& path, std::int64_t size) {
    std::string bytes = scrambledBytes(size);
    writeFile(path, bytes);
    return bytes;
}

::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    // This form of mismatch stops at the shorter end, so success needs both iterators at their
    // ends. A prefix of the expected bytes fails with the offset equal to its length, and "abc"
    // against "abd" reports offset 2.
    const auto difference = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (difference.first == actual.end() && difference.second == expected.end())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                         << " were expected, first difference at offset "
                                         << (difference.first - actual.begin());
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool ScriptedHost::stopRequested() {
    counterAtStopQuestions.push_back(counter);
    // The file-count trigger fires once, because it is reset to zero. That question does not
    // advance stopCalls, so later questions fall back to the call counter.
    if (stopInFile != 0 && currentFiles.size() == stopInFile) {
        stopInFile = 0;
        return true;
    }
    // With stopOnCall 3, only the third counted question returns true. With 0, none does, since
    // the count starts at 1.
    return ++stopCalls == stopOnCall;
}

bool ScriptedHost::confirmOverwrite(const std::string& path) {
    overwriteQuestions.push_back(path);
    return overwriteAnswer;
}

bool ScriptedHost::confirmUnprovenPartsLeft(const std::vector<std::string>& paths) {
    unprovenPartsQuestions.push_back(paths);
    return unprovenPartsAnswer;
}

ExistingOutputChoice ScriptedHost::existingOutput(const std::string& path) {
    existingQuestions.push_back(path);
    // An empty queue means the test did not expect this question, so it is recorded as a failure
    // and answered Cancel so that the operation can end.
    if (existingAnswers.empty()) {
        ADD_FAILURE() << "unexpected question about " << path;
        return ExistingOutputChoice::Cancel;
    }
    const ExistingOutputChoice answer = existingAnswers.front();
    existingAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedHost::newOutputName(const std::string& currentName) {
    nameQuestions.push_back(currentName);
    if (nameAnswers.empty()) {
        ADD_FAILURE() << "unexpected name question";
        return std::nullopt;
    }
    std::optional<std::string> answer = nameAnswers.front();
    nameAnswers.pop_front();
    return answer;
}

SplitRequest splitRequest(std::string sourcePath, std::string destinationFolder, std::int64_t partSize,
                          std::optional<RejoinBatchOptions> batch) {
    SplitRequest request;
    request.sourcePath = std::move(sourcePath);
    request.destinationFolder = std::move(destinationFolder);
    request.partSize = partSize;
    request.batch = std::move(batch);
    return request;
}

CommandRun runIn(const std::string& folder, const std::string& command) {
    CommandRun run;
    // The 2>&1 merges error output into the single captured string.
    FILE* pipe = ::popen(("cd '" + folder + "' && " + command + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, got);
    const int status = ::pclose(pipe);
    // A command ended by a signal reports -1 rather than a shell status.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

void splitWithRecovery(const std::string& source, const std::string& folder, std::int64_t partSize,
                       std::int64_t recoveryParts, bool checksums) {
    SplitRequest request = splitRequest(source, folder, partSize, std::nullopt);
    request.recoveryParts = recoveryParts;
    request.checksums = checksums;
    ScriptedHost host;
    const SplitResult result = splitFile(request, host);
    EXPECT_EQ(result.outcome, OperationOutcome::Completed) << result.error.reason();
}
