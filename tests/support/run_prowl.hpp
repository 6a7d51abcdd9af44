#pragma once
// Runs the prowl binary with an argument list (no shell), in a fresh settings
// directory of its own, and keeps its exit code and standard output.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace prowl::test {

struct ProwlRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

class ProwlDir {
public:
    ProwlDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "prowl-autoplay-XXXXXX").string();
        path_ = mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl) : std::filesystem::path();
    }
    ~ProwlDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

    // prowl `args` --data-dir <this dir>/data, stdout kept, stderr dropped (or kept in
    // `out` after stdout's lines with `keepLog`).
    ProwlRun Run(std::vector<std::string> args, bool keepLog = false) const {
        args.insert(args.begin(), PROWL_BINARY);
        args.push_back("--data-dir");
        args.push_back((path_ / "data").string());
        const std::string outFile = (path_ / "stdout.txt").string();
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (keepLog) posix_spawn_file_actions_adddup2(&fa, 1, 2);
        else posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ProwlRun run;
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
        }
        posix_spawn_file_actions_destroy(&fa);
        std::ifstream in(outFile);
        std::stringstream ss;
        ss << in.rdbuf();
        run.out = ss.str();
        return run;
    }

private:
    std::filesystem::path path_;
};

}  // namespace prowl::test
