// The engine's resource readers over any bytes: skeleton data, particle
// files, physics shapes, sprite-frame descriptions and pictures. The first
// byte picks the reader. A bad file is refused (or read in part) and logged,
// never a crash; what is read stays inside the bounds the readers promise.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/image/Image.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();
    std::string_view input = fuzz::text(data, size);
    switch (fuzz::pick(input, 5)) {
        case 0: engine::SkeletonData::parse(input, "fuzz.json"); break;
        case 1: {
            fuzz::put("fuzz-particle.json", input);
            auto particles = engine::ParticleSystem::create(fuzz::scratch() + "fuzz-particle");
            fuzz::check(particles != nullptr);
            break;
        }
        case 2: {
            auto* shapes = engine::PhysicsShapeCache::getInstance();
            shapes->removeAllShapes();
            shapes->addShapesWithData(input, "fuzz");
            break;
        }
        case 3: engine::SpriteFrameCache::getInstance()->addSpriteFramesWithData(input, "fuzz.plist", nullptr); break;
        case 4:
            if (auto image = engine::Image::decodePNG(input)) fuzz::check(image->getWidth() > 0);
            break;
    }
    return 0;
}
