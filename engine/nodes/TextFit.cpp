#include "engine/nodes/TextFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace tw {
namespace {

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::string joined(const std::vector<std::string>& words, size_t from, size_t to) {
    std::string line;
    for (size_t i = from; i < to; ++i) line += (i > from ? " " : "") + words[i];
    return line;
}

struct Split {
    std::vector<std::string> lines;
    float widest = std::numeric_limits<float>::infinity();
};

// The split of the words into exactly `count` lines whose widest line is narrowest. Lines wider
// than `cap` count as infinitely wide (a line only grows with its words, so the longer ones
// from the same word are not measured at all).
Split bestSplit(const std::vector<std::string>& words, size_t count, int size, const TextWidthAt& widthAt,
                float cap = std::numeric_limits<float>::infinity()) {
    const size_t n = words.size();
    Split split;
    if (count == 0 || count > n) return split;
    if (count == 1) {
        split.lines = {joined(words, 0, n)};
        split.widest = widthAt(size, split.lines[0]);
        return split;
    }
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<std::vector<float>> width(n + 1, std::vector<float>(n + 1, inf));
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j <= n; ++j) {
            width[i][j] = widthAt(size, joined(words, i, j));
            if (width[i][j] > cap) {
                width[i][j] = inf;
                break;
            }
        }
    }
    // best[k][j]: the narrowest widest line of the first j words in k lines; from[k][j] where the last begins.
    std::vector<std::vector<float>> best(count + 1, std::vector<float>(n + 1, inf));
    std::vector<std::vector<size_t>> from(count + 1, std::vector<size_t>(n + 1, 0));
    best[0][0] = 0.f;
    for (size_t k = 1; k <= count; ++k) {
        for (size_t j = k; j <= n; ++j) {
            for (size_t i = k - 1; i < j; ++i) {
                const float widest = std::max(best[k - 1][i], width[i][j]);
                if (widest < best[k][j]) {
                    best[k][j] = widest;
                    from[k][j] = i;
                }
            }
        }
    }
    split.widest = best[count][n];
    split.lines.resize(count);
    for (size_t k = count, j = n; k > 0; --k) {
        const size_t i = from[k][j];
        split.lines[k - 1] = joined(words, i, j);
        j = i;
    }
    return split;
}

}  // namespace

TextFit fitText(const std::string& text, int pixelSize, const TextFitRule& rule, const TextWidthAt& measure,
                const LineHeightAt& lineHeightAt) {
    pixelSize = std::max(1, pixelSize);
    // Each line is measured once at each size: the splits into more lines, and the sizes tried
    // again for them, ask for the same lines over and over (and measuring shapes the text).
    std::map<std::pair<int, std::string>, float> measured;
    const TextWidthAt widthAt = [&](int size, const std::string& line) {
        auto [at, added] = measured.try_emplace({size, line}, 0.f);
        if (added) at->second = measure(size, line);
        return at->second;
    };
    const std::vector<std::string> words = wordsOf(text);
    TextFit fit;
    fit.pixelSize = pixelSize;
    if (rule.maxWidth <= 0.f || words.empty()) {
        if (!text.empty()) fit.lines = {text};
        return fit;
    }
    const int floorSize =
        std::clamp(int(std::ceil(float(pixelSize) * std::clamp(rule.minScale, 0.f, 1.f) - 1e-4f)), 1, pixelSize);
    const size_t maxLines = std::clamp<size_t>(size_t(std::max(1, rule.maxLines)), 1, words.size());
    auto heightFits = [&](int size, size_t lines) {
        return rule.maxHeight <= 0.f || lineHeightAt(size) * float(lines) <= rule.maxHeight;
    };
    // The fewest lines from `minLines` on that fit at `size`; empty when none does.
    auto tryAt = [&](int size, size_t minLines, size_t lastLines) -> Split {
        for (size_t count = minLines; count <= lastLines; ++count) {
            if (!heightFits(size, count)) break;
            Split split = bestSplit(words, count, size, widthAt, rule.maxWidth);
            if (split.widest <= rule.maxWidth) return split;
        }
        return {};
    };
    auto chosen = [&](int size, Split split, bool legible) {
        fit.pixelSize = size;
        fit.lines = std::move(split.lines);
        fit.legible = legible;
        return fit;
    };
    for (int size = pixelSize; size >= floorSize; --size) {
        Split one = tryAt(size, 1, 1);
        if (!one.lines.empty()) return chosen(size, std::move(one), true);
    }
    if (maxLines > 1) {
        for (int size = pixelSize; size >= floorSize; --size) {
            Split wrapped = tryAt(size, 2, maxLines);
            if (!wrapped.lines.empty()) return chosen(size, std::move(wrapped), true);
        }
    }
    for (int size = floorSize - 1; size >= 1; --size) {
        Split any = tryAt(size, 1, maxLines);
        if (!any.lines.empty()) return chosen(size, std::move(any), false);
    }
    fit.fits = false;
    return chosen(floorSize, bestSplit(words, maxLines, floorSize, widthAt), true);
}

}  // namespace tw
