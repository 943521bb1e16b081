#pragma once
#include "game/world/CityBuildContext.h"

namespace qv {

/// Builds the blocks between the roads. Each block is one object whose single
/// mesh holds its pavement, kerbs and every building with its roof details, and
/// whose children are the colliders (one box per building tier, on the crawl
/// layer) and the street furniture: lamp posts along the kerbs, and trees,
/// benches, paths and fountains in the parks and squares.
class CityBlockBuilder {
public:
    static void Build(const CityBuildContext& ctx);
};

}  // namespace qv
