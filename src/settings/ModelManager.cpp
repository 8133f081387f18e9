/*
 * Only logs the record's start; DataManager fills and saves its fields.
 */
#include "settings/ModelManager.hpp"

#include "engine/Scene.hpp"

namespace grove {

void ModelManager::start() { services().log->info("ModelManager Start"); }

}  // namespace grove
