#pragma once
// Hands a built line mesh to a draw list with its material.
namespace vb {

class DrawList;
struct LineMesh;
struct LineMaterial;

// Adds the mesh's triangles: vertex colours times the material's tint, the
// material's sprite (if any) stretched over the texture coordinates.
void drawLineMesh(DrawList& list, const LineMesh& mesh, const LineMaterial& material);

}  // namespace vb
