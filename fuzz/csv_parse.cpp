/*
 * Feeds one input to the CSV reader and discards the answers, so a run fails only by crashing. The
 * inner block drops the table's reference before the pool is cleared, which keeps objects from
 * piling up across runs.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "fuzz/FuzzQuiet.h"
#include "game/common/CSVParse.h"

// Splits arbitrary bytes as a table and runs every lookup over the header and the first rows.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = fuzzQuietInit();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        tw::RefPtr<tarnwick::CSVParse> table(tarnwick::CSVParse::createWithText(text));
        if (table) {
            const unsigned rows = unsigned(table->getRows() < 8 ? table->getRows() : 8);
            const auto& header = table->getAllRows().front();
            // The bound is inclusive: a table of 3 rows is also asked for row 3, an index equal to
            // getRows().
            for (unsigned r = 0; r <= rows; ++r) {
                for (const auto& name : header) {
                    (void)table->getDatas(r, name);
                    (void)table->getDataValues(r, name);
                    (void)table->getDataFloats(r, name);
                    (void)table->getDataSeconds(r, name);
                }
                // Columns 0 to 3 are tried whatever the header's width.
                for (unsigned c = 0; c < 4; ++c) (void)table->findColsData(c, table->getData(r, c));
            }
            (void)table->findRowsData(rows, "id");
        }
    }
    tw::AutoreleasePool::instance().clear();
    return 0;
}
