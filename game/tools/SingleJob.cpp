/*
 * Registers each SingleJob member under a string name, so the scene can fill the record; a new
 * member needs its own line here.
 */
#include "game/tools/SingleJob.h"

#include "engine/core/Reflection.h"

namespace game {

ROOMY_REFLECT(SingleJob, "SingleJob", t) {
    t.Field("scale", &SingleJob::scale);
    t.Field("resWidth", &SingleJob::resWidth);
    t.Field("resHeight", &SingleJob::resHeight);
    t.Field("myCamera", &SingleJob::myCamera);
    t.Field("isTransparent", &SingleJob::isTransparent);
    t.Field("path", &SingleJob::path);
    t.Field("fileName", &SingleJob::fileName);
    t.Field("_objects", &SingleJob::_objects);
}

}  // namespace game
