#pragma once

// The scene themes, one painting function each, grouped in files by the kind of place they
// paint. A painter draws on the canvas's back and front layers, records where objects may rest
// or hang, names the emoji that may be strewn as look-alike clutter, and returns the scene's
// horizon (scene y, down, between the high and the low zone). ScenePainter.cpp holds the one
// list of theme names.

#include "tools/assetgen/levels/SceneCanvas.h"

namespace assetgen::levels {

using ScenePaint = float (*)(SceneCanvas&);

// HomeScenes.cpp: the rooms of a home.
float paintCosyRoom(SceneCanvas& c);
float paintKitchen(SceneCanvas& c);
float paintAttic(SceneCanvas& c);
float paintToyRoom(SceneCanvas& c);
float paintBathroom(SceneCanvas& c);

// WorkroomScenes.cpp: rooms where things are made.
float paintWorkshop(SceneCanvas& c);
float paintArtStudio(SceneCanvas& c);
float paintMusicRoom(SceneCanvas& c);
float paintBakery(SceneCanvas& c);
float paintLaboratory(SceneCanvas& c);

// HallScenes.cpp: rooms many people share.
float paintLibrary(SceneCanvas& c);
float paintClassroom(SceneCanvas& c);
float paintCastleHall(SceneCanvas& c);

// WoodAndFieldScenes.cpp: out in the green.
float paintGarden(SceneCanvas& c);
float paintForest(SceneCanvas& c);
float paintFarm(SceneCanvas& c);
float paintJungle(SceneCanvas& c);
float paintCamping(SceneCanvas& c);
float paintPicnic(SceneCanvas& c);

// ShoreAndSeaScenes.cpp: by and under the sea.
float paintBeach(SceneCanvas& c);
float paintPirateCove(SceneCanvas& c);
float paintUnderSea(SceneCanvas& c);

// TownScenes.cpp: out among people.
float paintMarket(SceneCanvas& c);
float paintWinterVillage(SceneCanvas& c);
float paintTrainStation(SceneCanvas& c);
float paintCircus(SceneCanvas& c);

// SpaceScenes.cpp: out in space, where everything floats.
float paintSpace(SceneCanvas& c);

}  // namespace assetgen::levels
