/*
 * Loads a small scene text with a component whose fields are tween enumerations, and checks how
 * options are read: by name, by number and with a name that does not exist. The component is
 * reflected and registered first; the reader then fills in its fields and logs what it cannot use.
 */
#include "engine/tween/tween_fields.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_file.h"
#include "tests/tween/tween_fixture.h"

namespace vb::test {
namespace {

// A scene-configured motion, as canned animation components keep theirs.
class Motion : public Component {
  VB_COMPONENT(Motion, Component)
 public:
  Ease ease = Ease::Default;
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Fast;
};

}  // namespace

VB_REFLECT(Motion) {
  r.field("ease", &Motion::ease).field("loopType", &Motion::loopType).field("rotateMode", &Motion::rotateMode);
}

namespace {

TEST(TweenFields, SceneFilesNameTheOptions) {
  // The registry has to know Motion before the text is read, because the scene names its
  // components by type.
  ComponentRegistry::global().add<Motion>();
  World world;
  LogCapture log;
  LoadReport report;
  auto roots = readSceneText(world, "scenes/motion.json", R"({ "objects": [
    { "name": "a", "components": [ { "type": "Motion", "ease": "InFlash", "loopType": "Yoyo", "rotateMode": "FastBeyond360" } ] },
    { "name": "b", "components": [ { "type": "Motion", "ease": 4, "loopType": "Sideways" } ] } ] })",
                             report);
  ASSERT_EQ(roots.size(), 2u);
  auto* a = roots[0]->getComponent<Motion>();
  EXPECT_EQ(a->ease, Ease::InFlash);
  EXPECT_EQ(a->loopType, LoopType::Yoyo);
  EXPECT_EQ(a->rotateMode, RotateMode::FastBeyond360);
  auto* b = roots[1]->getComponent<Motion>();
  EXPECT_EQ(b->ease, Ease::InOutSine) << "numbers follow the order of the enumeration";
  EXPECT_EQ(b->loopType, LoopType::Restart) << "an unknown name leaves the default";
  // The unknown loop type is the one thing logged; the number 4 passes without a line.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Sideways"), std::string::npos) << log.lines[0];
}

}  // namespace
}  // namespace vb::test
