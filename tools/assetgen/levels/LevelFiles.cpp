#include "tools/assetgen/levels/LevelFiles.h"

#include "tools/assetgen/CsvWriter.h"
#include "tools/assetgen/SpriteSheetWriter.h"
#include "tools/assetgen/TmxWriter.h"
#include "tools/assetgen/Translations.h"
#include "tools/assetgen/WriterSupport.h"
#include "tools/assetgen/levels/ObjectArt.h"
#include "tools/assetgen/levels/SceneCompositing.h"

namespace assetgen::levels {

bool writeLevelFiles(const GenContext& context, const LevelDefinition& level, const LevelPictures& pictures,
                     std::vector<std::string>* descriptionRow, std::string* error) {
    const std::string folder = context.outRoot + "/ui-1024X768/maps/" + level.folderid;
    if (!makeDirectories(folder, error)) return false;
    if (!writeJpeg(folder + "/" + level.background + ".jpg", pictures.background, 90, error)) return false;

    std::vector<TmxGroup> groups(2);
    groups[0].name = "BGObject";
    TmxObject bgObject;
    bgObject.id = 1;
    bgObject.name = "background";
    bgObject.width = kSceneWidth;
    bgObject.height = kSceneHeight;
    bgObject.properties.push_back({"Name", {"string", level.background}});
    groups[0].objects.push_back(bgObject);
    groups[1].name = "Objects";
    std::vector<SheetFrame> word, picture, silhouette;
    std::vector<std::pair<std::string, std::string>> names;
    int nextId = 2;
    for (const ObjectFile& o : pictures.objects) {
        TmxObject t;
        t.id = nextId++;
        t.name = o.definition->id;
        t.x = static_cast<float>(o.cut.left);
        t.y = static_cast<float>(o.cut.top);
        t.width = static_cast<float>(o.cut.image.width);
        t.height = static_cast<float>(o.cut.image.height);
        t.properties.push_back({"ID", {"string", o.definition->id}});
        groups[1].objects.push_back(std::move(t));
        word.push_back({o.definition->id + "_w.png", o.cut.image});
        picture.push_back({o.definition->id + "_p.png", o.trayPicture});
        silhouette.push_back({o.definition->id + "_s.png", silhouetteOf(*o.art)});
        names.emplace_back(o.definition->id, o.definition->name);
    }
    TmxImageLayer scenery{"scene", level.background + ".jpg", kSceneWidth, kSceneHeight};
    if (!writeTmx(folder + "/" + level.resid + ".tmx", kSceneWidth / 32, kSceneHeight / 32, 32, 32, groups, error,
                  &scenery))
        return false;
    if (!writeSpriteSheet(folder, level.resid + "_word", word, error)) return false;
    if (!writeSpriteSheet(folder, level.resid + "_picture", picture, error)) return false;
    if (!writeSpriteSheet(folder, level.resid + "_silhouette", silhouette, error)) return false;
    // The names in every shipped language, a column each beside the English "Name".
    const auto table = translatedTable(context.languages(), level.folderid, names);
    if (!writeCsv(folder + "/DisplayName.csv", table, error)) return false;
    if (!writePng(folder + "/" + level.thumbnail, thumbnailOf(pictures.played, levelThumbnailSize()), error))
        return false;
    *descriptionRow = {level.resid, level.thumbnail, level.background + ".jpg", level.folderid};
    return true;
}

}  // namespace assetgen::levels
