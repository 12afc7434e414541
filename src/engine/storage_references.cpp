#include "engine/storage_references.h"

#include <string>

#include "engine/line_pipeline.h"
#include "engine/scenario_reader.h"
#include "engine/tag_patterns.h"
#include "engine/text_predicates.h"
#include "engine/unicode_text.h"

namespace orvane::engine {

StorageReferences CollectStorageReferences(const std::vector<std::filesystem::path>& scenarioFiles) {
    StorageReferences refs;
    for (const auto& file : scenarioFiles) {
        ScenarioFileReader reader(file, NewlineMode::TranslateCrLf);
        if (!reader.isOpen()) continue;
        reader.consumeByteOrderMark();
        ScenarioLinePipeline pipeline;
        std::string line;
        Attributes attributes;
        while (reader.readLine(line)) {
            if (!pipeline.prepare(line)) continue;
            for (const TagMatch& match : FindTagMatches(line)) {
                parseParamsV4(std::string_view(line).substr(match.position + 1, match.length - 2), attributes);
                const std::string* storage = attributes.find("storage");
                if (!storage || storage->empty()) continue;
                if (looksDynamicValue(*storage)) {
                    refs.anyDynamic = true;
                } else {
                    refs.staticValues.add(ForwardSlashes(*storage));
                }
            }
        }
    }
    return refs;
}

}  // namespace orvane::engine
