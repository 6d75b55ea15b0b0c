#include "host/RunStats.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/base/JsonText.h"

namespace tarnwick {

namespace {

// A frame drawn with no scene running shows no screen.
std::string nameOrNull(const std::string& text) { return text.empty() ? "null" : tw::jsonQuote(text); }

// Milliseconds to the microsecond, which is finer than any figure here means.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// A new file of its own beside `path`, made with O_EXCL so that nothing already lying there (a
// link, another run's file) is ever opened, with the permissions the user's umask gives; its
// name, or "" with `error` set.
std::string makeTemporary(const std::string& path, int& fd, std::string& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error = "cannot write the figures to \"" + path + "\": it is a folder";
        return "";
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = path + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return temporary;
        if (errno != EEXIST) break;
    }
    error = "cannot write the figures to \"" + path + "\": " + std::strerror(errno);
    return "";
}

}  // namespace

RunStats::Mark RunStats::now() {
    Mark mark;
    mark.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    timespec cpu{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu) == 0)
        mark.cpuMs = double(cpu.tv_sec) * 1000.0 + double(cpu.tv_nsec) / 1e6;
    else mark.cpuMs = double(std::clock()) * 1000.0 / double(CLOCKS_PER_SEC);
    return mark;
}

RunStats::RunStats(size_t frameCap, size_t buildCap) : frameCap_(frameCap), buildCap_(buildCap) {}

uint32_t RunStats::screenIndex(const std::string& name) {
    for (size_t i = 0; i < screens_.size(); ++i) {
        if (screens_[i].name == name) return uint32_t(i);
    }
    screens_.push_back(Screen{name});
    return uint32_t(screens_.size() - 1);
}

void RunStats::screenAsked(const Mark& from) {
    if (waiting_ == Waiting::Asked) return;
    waiting_ = Waiting::Asked;
    buildStart_ = from;
}

void RunStats::levelOpenedInPlace(const Mark& from) {
    if (waiting_ != Waiting::Nothing) return;
    waiting_ = Waiting::Entered;
    buildStart_ = from;
}

void RunStats::screenEntered() {
    if (waiting_ == Waiting::Asked) waiting_ = Waiting::Entered;
}

void RunStats::frameDrawn(const Mark& from, const Mark& to, const std::string& screen, int drawCalls,
                          const std::string& level) {
    const uint32_t index = screenIndex(screen);
    const double ms = to.wallMs - from.wallMs, cpuMs = to.cpuMs - from.cpuMs;
    Screen& summary = screens_[index];
    ++summary.frames;
    summary.ms += ms;
    summary.cpuMs += cpuMs;
    summary.msMax = std::max(summary.msMax, ms);
    summary.drawCalls += double(drawCalls);
    summary.drawCallsMax = std::max(summary.drawCallsMax, drawCalls);
    ++framesTotal_;
    if (frames_.size() < frameCap_) frames_.push_back(Frame{index, drawCalls, float(ms), float(cpuMs)});
    if (waiting_ != Waiting::Entered) return;
    waiting_ = Waiting::Nothing;
    ++buildsTotal_;
    if (builds_.size() < buildCap_)
        builds_.push_back(Build{index, level, to.wallMs - buildStart_.wallMs, to.cpuMs - buildStart_.cpuMs});
}

std::string RunStats::toJson() const {
    std::string out = "{\"frameCap\": " + std::to_string(frameCap_) +
                      ", \"framesTotal\": " + std::to_string(framesTotal_) +
                      ", \"buildsTotal\": " + std::to_string(buildsTotal_) + ",\n \"frames\": [";
    for (size_t i = 0; i < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        out += std::string(i ? ",\n  " : "\n  ") + "{\"screen\": " + nameOrNull(screens_[f.screen].name) +
               ", \"drawCalls\": " + std::to_string(f.drawCalls) + ", \"ms\": " + number(f.ms) +
               ", \"cpuMs\": " + number(f.cpuMs) + "}";
    }
    out += "],\n \"screens\": [";
    for (size_t i = 0; i < screens_.size(); ++i) {
        const Screen& s = screens_[i];
        const double n = double(std::max<size_t>(s.frames, 1));
        out += std::string(i ? ",\n  " : "\n  ") + "{\"screen\": " + nameOrNull(s.name) +
               ", \"frames\": " + std::to_string(s.frames) + ", \"ms\": " + number(s.ms / n) +
               ", \"msMax\": " + number(s.msMax) + ", \"cpuMs\": " + number(s.cpuMs / n) +
               ", \"drawCalls\": " + number(s.drawCalls / n) + ", \"drawCallsMax\": " + std::to_string(s.drawCallsMax) +
               "}";
    }
    out += "],\n \"builds\": [";
    for (size_t i = 0; i < builds_.size(); ++i) {
        const Build& b = builds_[i];
        out += std::string(i ? ",\n  " : "\n  ") + "{\"screen\": " + nameOrNull(screens_[b.screen].name) +
               ", \"level\": " + nameOrNull(b.level) + ", \"ms\": " + number(b.ms) + ", \"cpuMs\": " + number(b.cpuMs) +
               "}";
    }
    return out + "]}\n";
}

bool RunStats::writeFile(const std::string& path, std::string& error) const {
    int fd = -1;
    const std::string temporary = makeTemporary(path, fd, error);
    if (temporary.empty()) return false;
    const bool written = writeAll(fd, toJson());
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        error = "cannot write the figures to \"" + path + "\": " + std::strerror(written ? errno : writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write the figures to \"" + path + "\": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool RunStats::canWrite(const std::string& path, std::string& error) {
    int fd = -1;
    const std::string temporary = makeTemporary(path, fd, error);
    if (temporary.empty()) return false;
    ::close(fd);
    ::unlink(temporary.c_str());
    return true;
}

}  // namespace tarnwick
