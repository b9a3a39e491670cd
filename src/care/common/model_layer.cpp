/*
 * Allocates an empty shared model layer, leaving its hooks to others.
 */
#include "care/common/model_layer.h"

std::shared_ptr<ModelLayer> ModelLayer::create() {
    return std::make_shared<ModelLayer>();
}
