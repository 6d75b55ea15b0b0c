// A plain main for the fuzz targets, so that the normal build compiles each of them with the
// normal compiler and the tests run it: every input named on the command line (a file, or every
// file under a directory) is handed to LLVMFuzzerTestOneInput, whole and cut to its first half,
// after a few built-in edge inputs. A target that crashes or aborts fails its test; so does a
// path that is missing or a directory without inputs, so that a seed corpus cannot go unread.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

void replay(const std::vector<uint8_t>& bytes) {
    // A copy of exactly `size` bytes, so that a read past the end is caught by the sanitizer.
    std::vector<uint8_t> input(bytes);
    LLVMFuzzerTestOneInput(input.empty() ? nullptr : input.data(), input.size());
}

bool readFile(const fs::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The files an argument stands for, in a fixed order; false (with a message) when there are none.
bool collect(const std::string& argument, std::vector<fs::path>& files) {
    std::error_code error;
    const fs::path path(argument);
    if (fs::is_regular_file(path, error)) {
        files.push_back(path);
        return true;
    }
    if (!fs::is_directory(path, error)) {
        std::fprintf(stderr, "replay: \"%s\" is neither a file nor a directory\n", argument.c_str());
        return false;
    }
    std::vector<fs::path> found;
    for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) found.push_back(it->path());
    }
    if (error) {
        std::fprintf(stderr, "replay: cannot list \"%s\": %s\n", argument.c_str(), error.message().c_str());
        return false;
    }
    if (found.empty()) {
        std::fprintf(stderr, "replay: the directory \"%s\" holds no inputs\n", argument.c_str());
        return false;
    }
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> files;
    bool ok = true;
    for (int i = 1; i < argc; ++i) ok = collect(argv[i], files) && ok;
    if (!ok) return 2;

    int inputs = 0;
    for (const std::vector<uint8_t>& edge :
         std::vector<std::vector<uint8_t>>{{}, {0x00}, {0xFF}, {'<'}, {'\n'}, {0x89, 'P', 'N', 'G'}, {0x1F, 0x8B}}) {
        replay(edge);
        ++inputs;
    }
    for (const fs::path& file : files) {
        std::vector<uint8_t> bytes;
        if (!readFile(file, bytes)) {
            std::fprintf(stderr, "replay: cannot read \"%s\"\n", file.string().c_str());
            return 2;
        }
        replay(bytes);
        replay(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)));
        inputs += 2;
    }
    std::printf("replay: %d inputs (%zu files and their first halves, and the built-in edge inputs) ran cleanly\n",
                inputs, files.size());
    return 0;
}
