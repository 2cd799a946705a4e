/*
 * Checks a material library from its built-in entries through loading JSON files to the renderers
 * that draw with its materials. The library registers itself with a world, and renderers find it
 * there. Materials and shaders are looked up by name, their properties by ids from one table that
 * the library shares out. A load returns its errors as a list: an empty list means that the whole
 * file was taken, anything else that none of it was. Materials are held by shared pointers, so it
 * matters whether a change reaches the shared object or a private instance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "RenderFixture.h"
#include "platform/device/Log.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"

using namespace bc;
using bc::test::kRenderAssets;

namespace {

std::size_t linesWith(const std::string& text) {
    const auto lines = Log::lines();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
}

class MaterialLibraryTest : public ::testing::Test {
  protected:
    World world;
    // Declared after the world it refers to, so it is built after it and destroyed before it.
    MaterialLibrary library{world};

    void loadFixture() {
        const auto errors = library.load(kRenderAssets);
        ASSERT_TRUE(errors.empty()) << describe(errors);
    }
};

}  // namespace

TEST_F(MaterialLibraryTest, BuiltInShadersAndMaterials) {
    // The constructor has registered the library under its type; nothing else in the fixture does
    // so.
    EXPECT_EQ(world.service<MaterialLibrary>(), &library);
    struct Case {
        std::string_view material, shader;
        bool lit;
    };
    const Case cases[] = {{MaterialLibrary::kDefault, MaterialLibrary::kStandardShader, true},
                          {MaterialLibrary::kUnlit, MaterialLibrary::kUnlitShader, false}};
    for (const Case& c : cases) {
        const auto m = library.find(c.material);
        ASSERT_NE(m, nullptr) << c.material;
        EXPECT_EQ(m->shader(), c.shader);
        const Shader* s = library.findShader(m->shader());
        ASSERT_NE(s, nullptr) << c.shader;
        EXPECT_EQ(s->lit, c.lit) << c.shader;
    }
}

TEST_F(MaterialLibraryTest, MissingNamesAreNullAndLoggedOnce) {
    Log::init(spdlog::level::info);
    // Lines captured by earlier tests would spoil the counts below.
    Log::clearCaptured();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(library.find("Chrome"), nullptr);
    EXPECT_EQ(library.findShader("Chrome"), nullptr);
    // Three material lookups and one shader lookup of the same missing name leave a single line
    // between them.
    EXPECT_EQ(linesWith("\"Chrome\""), 1u);
    EXPECT_EQ(library.tryFind("Brass"), nullptr);
    EXPECT_EQ(linesWith("Brass"), 0u) << "the quiet lookup leaves the reporting to its caller";
    EXPECT_EQ(library.tryFind(MaterialLibrary::kDefault), library.find(MaterialLibrary::kDefault));
}

TEST_F(MaterialLibraryTest, FileGivesColoursPropertiesAndShaderDefaults) {
    loadFixture();
    const auto water = library.find("Water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->shader(), "Water") << "a shader written after the material that uses it";
    EXPECT_EQ(water->color(), (Color{0.1f, 0.3f, 0.6f, 0.7f}));
    // Ids come from the library, yet they read values from the material, because both use the same
    // table.
    const int speed = library.propertyId("waveSpeed"), height = library.propertyId("waveHeight");
    // A value is taken from the material first and from its shader only where the material sets
    // none: waveSpeed is the material's 2, waveHeight the shader's 0.2.
    EXPECT_FLOAT_EQ(water->getFloat(speed), 2.f) << "the material's own value wins";
    EXPECT_FLOAT_EQ(water->getFloat(height), 0.2f) << "the shader's value fills the rest";
    EXPECT_EQ(water->getTexture(water->propertyId("normalMap")), "textures/waves.png");
    EXPECT_EQ(library.find("Grass")->shader(), "Standard") << "the default shader";
    EXPECT_EQ(library.find("Grass")->color(), (Color{0.3f, 0.6f, 0.25f, 1.f}));
    EXPECT_FALSE(library.findShader("ImageEffects/Blur")->lit);
    EXPECT_EQ(library.materialCount(), 5u);
}

TEST_F(MaterialLibraryTest, PropertyIdsAreSharedAndUnknownOnesReadAsAbsent) {
    loadFixture();
    const auto grass = library.find("Grass"), water = library.find("Water");
    const int gloss = grass->propertyId("glossiness");
    EXPECT_EQ(water->propertyId("glossiness"), gloss) << "one table for the whole library";
    EXPECT_EQ(library.propertyId("glossiness"), gloss);
    EXPECT_EQ(grass->propertyName(gloss), "glossiness");
    // Asking for the id of a new name hands one out, but gives no material a value, so reads
    // return the caller's fallback, or an empty string for a texture.
    const int unused = library.propertyId("neverSet");
    EXPECT_FALSE(grass->hasFloat(unused));
    EXPECT_FLOAT_EQ(grass->getFloat(unused, -3.f), -3.f);
    EXPECT_EQ(grass->getTexture(unused), "");
    // An id of -1, which an empty name yields, is ignored on writing, so Grass still has just the
    // one float it was loaded with.
    grass->setFloat(-1, 5.f);
    EXPECT_EQ(grass->propertyId(""), -1);
    EXPECT_EQ(grass->floats().size(), 1u) << "a negative id changes nothing";
}

TEST_F(MaterialLibraryTest, InstancesChangeAloneAndReloadsReachHolders) {
    loadFixture();
    const auto grass = library.find("Grass");
    const auto own = library.instantiate("Grass");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->name(), "Grass (Instance)");
    EXPECT_TRUE(own->isInstance());
    // The instance has its own values, so the shared Grass keeps its colour.
    own->setColor(Color{1, 0, 0, 1});
    EXPECT_EQ(grass->color(), (Color{0.3f, 0.6f, 0.25f, 1.f}));
    EXPECT_EQ(own->makeInstance()->name(), "Grass (Instance)") << "an instance of an instance keeps its name";
    EXPECT_EQ(library.instantiate("Chrome"), nullptr);

    // A name that an earlier load defined may come again and replaces the values; only a repeat
    // within one file is an error. The colour has three numbers here, so its alpha becomes 1.
    const auto errors =
        library.loadText(R"({"materials": [{"name": "Grass", "color": [0, 0, 1]}]})", "patch.json");
    ASSERT_TRUE(errors.empty()) << describe(errors);
    EXPECT_EQ(grass->color(), (Color{0, 0, 1, 1})) << "a holder of the shared material sees the new values";
    // The reload fills the existing object instead of putting a new one in its place, which is why
    // pointers taken earlier see the new colour.
    EXPECT_EQ(library.find("Grass"), grass);
}

TEST_F(MaterialLibraryTest, BadFilesAddNothingAndNameFileAndPath) {
    struct Case {
        const char* json;
        std::vector<std::string> errors;  // "path: start of the message"
    };
    // Each expected text is only the start of "path: message", so a case can stop where the
    // wording does not matter. Paths are JSON Pointers, where a slash inside a key is written ~1:
    // the key a/b becomes a~1b. An error about the file as a whole has an empty path. The last
    // case shows that reading goes on after an error and reports all three in file order.
    const Case cases[] = {
        {"[]", {": expected an object with \"shaders\" and \"materials\""}},
        {R"({"materials": [], "material": []})", {"/material: unknown key \"material\""}},
        {R"({"materials": {}})", {"/materials: expected an array of materials"}},
        {R"({"shaders": 3})", {"/shaders: expected an array of shaders"}},
        {R"({"materials": [3]})", {"/materials/0: expected a material"}},
        {R"({"materials": [{"shader": "Unlit"}]})", {"/materials/0: expected \"name\""}},
        {R"({"materials": [{"name": ""}]})", {"/materials/0/name: expected a non-empty name"}},
        {R"({"materials": [{"name": "A"}, {"name": "A"}]})",
         {"/materials/1/name: the material \"A\" is defined twice"}},
        {R"({"materials": [{"name": "A", "shader": "Chrome"}]})",
         {"/materials/0/shader: unknown shader \"Chrome\""}},
        {R"({"materials": [{"name": "A", "shader": 7}]})", {"/materials/0/shader: expected a shader name"}},
        {R"({"materials": [{"name": "A", "color": "red"}]})", {"/materials/0/color: expected"}},
        {R"({"materials": [{"name": "A", "colour": [1, 0, 0]}]})",
         {"/materials/0/colour: unknown key \"colour\""}},
        {R"({"materials": [{"name": "A", "floats": [1]}]})",
         {"/materials/0/floats: expected an object of numbers"}},
        {R"({"materials": [{"name": "A", "floats": {"a/b": "x"}}]})",
         {"/materials/0/floats/a~1b: expected a number"}},
        {R"({"materials": [{"name": "A", "textures": {"mainTex": 4}}]})",
         {"/materials/0/textures/mainTex: expected a string"}},
        {R"({"shaders": [{"lit": false}]})", {"/shaders/0: expected \"name\""}},
        {R"({"shaders": [{"name": "S", "lit": "yes"}]})", {"/shaders/0/lit: expected"}},
        {R"({"shaders": [{"name": "S"}, {"name": "S"}]})",
         {"/shaders/1/name: the shader \"S\" is defined twice"}},
        {R"({"shaders": [{"name": "S", "fragment": 3}]})", {"/shaders/0/fragment: expected a shader file"}},
        {R"({"shaders": [{"name": "S", "fragment": "shaders/none.frag"}]})",
         {"/shaders/0/fragment: cannot read the shader file \"shaders/none.frag\""}},
        {R"({"shaders": [{"name": "S", "source": "void main() {}"}]})",
         {"/shaders/0/source: unknown key \"source\" (expected name, lit, floats or fragment)"}},
        {R"({"materials": [{"name": "A",}]})", {": malformed JSON at line 1"}},
        {R"({"materials": [{"name": "A", "color": [1]}, {"name": "B", "shader": "X"}, {"name": 5}]})",
         {"/materials/0/color: expected", "/materials/1/shader: unknown shader",
          "/materials/2/name: expected"}},
    };
    // Taken once, before the first case, and compared after each one, so a bad file that leaves
    // something behind is caught at its own case.
    const std::size_t before = library.materialCount(), shaders = library.shaderCount();
    for (const Case& c : cases) {
        const auto errors = library.loadText(c.json, "materials.json");
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(errors.size(), c.errors.size()) << c.json << "\n" << describe(errors);
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_EQ(errors[i].file, "materials.json");
            const std::string text = errors[i].path + ": " + errors[i].message;
            EXPECT_TRUE(text.starts_with(c.errors[i]))
                << c.json << "\n  got:  " << text << "\n  want: " << c.errors[i];
        }
        EXPECT_EQ(library.materialCount(), before) << c.json;
        EXPECT_EQ(library.shaderCount(), shaders) << c.json;
    }
    // Several of the files hold a correct material A next to or before the error, as in the one
    // that defines it twice; even that first A must not be kept.
    EXPECT_EQ(library.find("A"), nullptr);
}

TEST_F(MaterialLibraryTest, FilesOnDiskNameThemselvesInErrors) {
    const auto bad = library.load(kRenderAssets, "bad-materials.json");
    // Three errors from two materials: the second one has both a bad name and a bad shader, and
    // each is reported.
    ASSERT_EQ(bad.size(), 3u) << describe(bad);
    // 39 characters cover the file name (18), a colon, the path (18) and the colon and space
    // before the message, so the message itself is not compared.
    EXPECT_EQ(bad[0].text().substr(0, 39), "bad-materials.json:/materials/0/color: ");
    EXPECT_EQ(bad[1].path, "/materials/1/name");
    EXPECT_EQ(bad[2].path, "/materials/1/shader");
    EXPECT_EQ(library.find("Road"), nullptr);
    // A file that cannot be opened is reported in the same list as errors in its content, not by
    // an exception.
    const auto missing = library.load(kRenderAssets, "nowhere.json");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].file, "nowhere.json");
}

TEST_F(MaterialLibraryTest, EffectShadersReadTheirCodeFromUnderTheAssetsFolder) {
    const std::uint64_t before = library.revision();
    const auto errors = library.load(kRenderAssets, "effects.json");
    ASSERT_TRUE(errors.empty()) << describe(errors);
    EXPECT_GT(library.revision(), before);
    const Shader* tint = library.findShader("ImageEffects/Tint");
    ASSERT_NE(tint, nullptr);
    // The fragment field keeps the path as written in the JSON, while fragmentSource holds the
    // text read from that file.
    EXPECT_EQ(tint->fragment, "shaders/Tint.frag");
    std::ifstream in(kRenderAssets / "shaders/Tint.frag");
    // The extra parentheses round the first iterator keep the line from being parsed as a function
    // declaration.
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without this, an unreadable file would compare equal to an empty source and prove nothing.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(tint->fragmentSource, file);
    EXPECT_TRUE(library.findShader(MaterialLibrary::kStandardShader)->fragmentSource.empty());
    // A file that fails changes nothing, not even the revision.
    const std::uint64_t loaded = library.revision();
    // The last argument is the folder in which fragment paths are looked up; the shader file does
    // not exist there, so the load fails.
    EXPECT_FALSE(
        library
            .loadText(R"({"shaders": [{"name": "X", "fragment": "nowhere.frag"}]})", "x.json", kRenderAssets)
            .empty());
    EXPECT_EQ(library.revision(), loaded);
}

TEST_F(MaterialLibraryTest, TheGamesMaterialsLoadClean) {
    const auto errors = library.load(BC_ASSETS);
    EXPECT_TRUE(errors.empty()) << describe(errors);
    EXPECT_GT(library.materialCount(), 2u);
    for (const char* effect : {"Grayscale", "Clay"}) {
        const auto m = library.find(effect);
        ASSERT_NE(m, nullptr) << effect;
        const Shader* shader = library.findShader(m->shader());
        ASSERT_NE(shader, nullptr) << effect;
        // Finding the entry point shows that the shader's text was really read, not just its path
        // recorded.
        EXPECT_NE(shader->fragmentSource.find("void main()"), std::string::npos) << effect;
    }
}

TEST(MeshRenderer, ResolvesItsMaterialOnceAndKeepsIt) {
    World world;
    // Held by pointer so that the test can destroy it while the world and the renderer live on.
    auto library = std::make_unique<MaterialLibrary>(world);
    // The material is given the library's own name table, so its property ids agree with those of
    // the other materials.
    library->add(Material("Road", "Standard", library->propertyNames()))
        .get()
        ->setColor(Color{0.2f, 0.2f, 0.2f, 1});
    MeshRenderer& r = world.createObject("Road").addComponent<MeshRenderer>();
    r.material = "Road";  // set after creation, as a plain field: nothing looks it up again
    // The renderer already took the default material when it was added, and writing the field
    // afterwards does not undo that. Only setMaterial changes the name and looks it up again.
    EXPECT_EQ(r.sharedMaterial()->name(), "Default");
    r.setMaterial("Road");
    const std::shared_ptr<Material> road = r.sharedMaterial();
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road, library->find("Road"));
    // The renderer shares ownership of its material, so Road stays alive and keeps its colour
    // after the library is destroyed.
    library.reset();
    EXPECT_EQ(r.sharedMaterial(), road) << "the material outlives the library";
    EXPECT_EQ(r.drawColor(), (Color{0.2f, 0.2f, 0.2f, 1}));
    // A failed lookup does not leave the old material in place: the renderer lets go of Road and
    // has none.
    r.setMaterial("Grass");
    EXPECT_EQ(r.sharedMaterial(), nullptr) << "no library: nothing to draw with";
}

TEST(MeshRenderer, MaterialMadeBeforeTheLibraryResolvesOnFirstUse) {
    World world;
    MeshRenderer& r = world.createObject("Box").addComponent<MeshRenderer>();
    // Finding no library is not remembered as a final answer; while the renderer has no material
    // it looks again when asked, so it picks up a library created later.
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    MaterialLibrary library(world);
    ASSERT_NE(r.sharedMaterial(), nullptr);
    EXPECT_EQ(r.sharedMaterial()->name(), "Default");
}

TEST(MeshRenderer, InstanceAndColourOverrideStayWithTheObject) {
    World world;
    MaterialLibrary library(world);
    MeshRenderer& a = world.createObject("A").addComponent<MeshRenderer>();
    MeshRenderer& b = world.createObject("B").addComponent<MeshRenderer>();
    // Copied by value before anything changes, to compare with after the instance has been
    // recoloured.
    const Color shared = library.find("Default")->color();
    // The first call makes a private copy of the shared material and the renderer keeps it; from
    // then on it draws with that copy, so recolouring it leaves B and the library alone.
    Material* own = a.materialInstance();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(a.materialInstance(), own) << "made once";
    own->setColor(Color{1, 0, 0, 1});
    EXPECT_EQ(a.drawMaterial(), own);
    EXPECT_EQ(a.drawColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(b.drawColor(), shared);
    EXPECT_EQ(library.find("Default")->color(), shared);
    // The override replaces only the colour that is drawn and needs no instance: B goes on using
    // the shared material.
    b.overrideColor = true;
    b.color = Color{0, 1, 0, 1};
    EXPECT_EQ(b.drawColor(), (Color{0, 1, 0, 1}));
    // A draws in red by now, but its private instance is not carried over, so the copy shows the
    // shared colour again.
    GameObject& copy = world.instantiate(a.gameObject());
    MeshRenderer* copied = copy.getComponent<MeshRenderer>();
    EXPECT_EQ(copied->drawColor(), shared) << "a copy starts from the shared material";
}
