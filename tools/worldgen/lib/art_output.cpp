// Rendering the picture sets and writing them as packs and loose files. Packs are rendered in
// parallel: they are independent and most of the build time.
#include "art_output.h"

#include <algorithm>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "effect_art.h"
#include "figure_art.h"
#include "frame_art.h"
#include "image_codecs.h"
#include "pack_writer.h"
#include "tile_art.h"
#include "ui_art.h"

namespace worldgen {
namespace {

std::string N(int n) { return std::to_string(n); }

// A flat stand-in of the given colour, for minimal folders.
Canvas Stub(int w, int h, Rgba colour) {
  Canvas c(w, h);
  c.Fill(colour);
  return c;
}

// Frames are numbered from 1 to `frames`. `draw` runs on a worker thread after the function that
// made the job has returned, so it has to own what it uses.
struct PackJob {
  std::string stem;  // path of the pack without extension
  int frames = 0;
  std::function<Canvas(int)> draw;
  std::string offsets;  // ".zb" text written beside the pack, or empty
};

// Each worker takes the next unclaimed job until none is left, so a slow pack holds up just one
// thread. The mutex guards `next` alone: `out` and `problems` are used from several threads at
// once and must bear that, and the job list must not change while this runs.
void RunPackJobs(std::vector<PackJob>& jobs, OutputFolder& out, ProblemList& problems) {
  std::vector<std::future<void>> running;
  // hardware_concurrency may return 0 when the count is unknown; with no worker, no job would be
  // done.
  const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  size_t next = 0;
  std::mutex m;
  auto worker = [&]() {
    for (;;) {
      size_t k;
      {
        // The lock ends with this block, before the drawing starts; held longer, it would make the
        // packs run one after another.
        std::lock_guard<std::mutex> lock(m);
        if (next >= jobs.size()) return;
        k = next++;
      }
      PackJob& job = jobs[k];
      PackBuilder pack;
      for (int f = 1; f <= job.frames; ++f) pack.Set(f, EncodeTga32Rle(job.draw(f)));
      out.Write(job.stem + ".dat", pack.DatBytes(), problems);
      out.Write(job.stem + ".Mxx", pack.IndexBytes(), problems);
      if (!job.offsets.empty()) out.Write(job.stem + ".zb", job.offsets, problems);
    }
  };
  // The async policy matters: by default a task may be put off until get(), which would then run
  // it on this thread.
  for (unsigned w = 0; w < workers; ++w) running.push_back(std::async(std::launch::async, worker));
  // get() waits for the workers, which use the locals above by reference, and rethrows what a
  // worker threw.
  for (auto& r : running) r.get();
}

std::string RepeatedOffsets(Offset o, int frames) {
  return FormatOffsets(std::vector<Offset>(static_cast<size_t>(frames), o));
}

void WriteFloorAndObjects(ArtDetail detail, OutputFolder& out, ProblemList& problems) {
  PackBuilder floor;
  for (const FloorKind& k : FloorKinds())
    for (int t : k.tiles)
      floor.Set(t, EncodeTga32Rle(detail == ArtDetail::Full ? DrawFloorTile(t) : Stub(kCellW, kCellH, k.minimap)));
  out.Write("date/floor.dat", floor.DatBytes(), problems);
  out.Write("date/floor.Mxx", floor.IndexBytes(), problems);
  // An object's number is its key inside its own pack, so the same number may occur in two packs.
  // A kind whose pack is not 1 to 4 is not written.
  for (int p = 1; p <= 4; ++p) {
    PackBuilder pack;
    for (const ObjectKind& o : ObjectKinds())
      if (o.pack == p)
        pack.Set(o.number,
                 EncodeTga32Rle(detail == ArtDetail::Full ? DrawObject(o) : Stub(kCellW, kCellH, Rgb(120, 110, 100))));
    out.Write("date/fj/" + N(p) + ".dat", pack.DatBytes(), problems);
    out.Write("date/fj/" + N(p) + ".Mxx", pack.IndexBytes(), problems);
  }
}

// Only lists the work; RunPackJobs does the drawing. A planned number without a recipe is reported
// and skipped, and the others still go ahead.
void AddFigureJobs(const ArtRecipes& r, const ArtPlan& plan, ArtDetail detail, std::vector<PackJob>& jobs,
                   ProblemList& problems) {
  const bool full = detail == ArtDetail::Full;
  for (int form : plan.body_forms) {
    const std::string stem = "date/Rpg/" + N(form);
    // Forms from 100 up come from the shape recipes and have a monster's look, lower ones from the
    // body recipes with a human look: 100 is a shape, 99 a body. Both are drawn in the hero's
    // poses and share his frame count and offsets.
    if (form >= 100) {
      const auto it = r.shapes.find(form);
      if (it == r.shapes.end()) {
        problems.Add("art.txt", 0, "no shape recipe for body form " + N(form));
        continue;
      }
      // Copied into the lambda along with `full`, because the job runs after this function has
      // returned; a local captured by reference would be gone by then.
      const MonsterLook look = it->second;
      jobs.push_back(
          {stem, kHeroFrames,
           [look, full](int f) { return full ? DrawShapeBody(look, HeroFramePose(f)) : Stub(8, 12, look.body); },
           RepeatedOffsets(kFigureOffset, kHeroFrames)});
      continue;
    }
    const auto it = r.bodies.find(form);
    if (it == r.bodies.end()) {
      problems.Add("art.txt", 0, "no body recipe for body form " + N(form));
      continue;
    }
    const HumanLook look = it->second;
    jobs.push_back(
        {stem, kHeroFrames,
         [look, full](int f) { return full ? DrawHeroBody(look, HeroFramePose(f)) : Stub(8, 12, look.cloth); },
         RepeatedOffsets(kFigureOffset, kHeroFrames)});
  }
  jobs.push_back({"date/Rpg/Head", kHeroFrames,
                  [full](int f) { return full ? DrawHeroHead(HeroFramePose(f)) : Stub(4, 4, Rgb(60, 40, 30)); },
                  RepeatedOffsets(kFigureOffset, kHeroFrames)});
  for (int w : plan.weapons) {
    const auto it = r.weapons.find(w);
    if (it == r.weapons.end()) {
      problems.Add("art.txt", 0, "no weapon recipe for appearance " + N(w));
      continue;
    }
    const WeaponLook look = it->second;
    jobs.push_back({"date/Weapon/" + N(w), kHeroFrames,
                    [look, full](int f) { return full ? DrawWeapon(look, HeroFramePose(f)) : Stub(2, 10, look.blade); },
                    RepeatedOffsets(kFigureOffset, kHeroFrames)});
  }
  for (int pic : plan.monster_pictures) {
    const auto it = r.monsters.find(pic);
    if (it == r.monsters.end()) {
      problems.Add("art.txt", 0, "no monster recipe for picture " + N(pic));
      continue;
    }
    const MonsterLook look = it->second;
    // The offsets stay empty because WriteOffsetTables writes the `.zb` files of this folder;
    // RunPackJobs writes none for an empty text.
    jobs.push_back(
        {"date/Mon/" + N(pic), kMonsterFrames,
         [look, full](int f) { return full ? DrawMonster(look, MonsterFramePose(f)) : Stub(10, 10, look.body); }, ""});
  }
  for (int img : plan.npc_images) {
    const auto it = r.npcs.find(img);
    if (it == r.npcs.end()) {
      problems.Add("art.txt", 0, "no npc recipe for image " + N(img));
      continue;
    }
    const HumanLook look = it->second;
    jobs.push_back({"date/NPC/" + N(img), kNpcFrames,
                    [look, full](int f) { return full ? DrawNpc(look, NpcFramePose(f)) : Stub(8, 12, look.cloth); },
                    ""});
  }
}

void WriteOffsetTables(OutputFolder& out, ProblemList& problems) {
  // Read for every picture number at start, whether drawn or not.
  const std::string monster = RepeatedOffsets(kMonsterOffset, kMonsterFrames);
  for (int i = 1; i <= kMonsterPictureCount; ++i) out.Write("date/Mon/" + N(i) + ".zb", monster, problems);
  const std::string npc = RepeatedOffsets(kFigureOffset, kNpcFrames);
  for (int i = 1; i <= kNpcImageCount; ++i) out.Write("date/NPC/" + N(i) + ".zb", npc, problems);
}

// `detail` affects just the game pictures and the plan's icons; the digits, skill icons, buttons
// and the other pieces are drawn in full even for a minimal folder.
void WriteInterface(const ArtRecipes& recipes, const ArtPlan& plan, ArtDetail detail, OutputFolder& out,
                    ProblemList& problems) {
  const bool full = detail == ArtDetail::Full;
  PackBuilder game;
  for (int r = 1; r <= 15; ++r) {
    const auto [w, h] = GamePictureSize(r);
    // Words are optional: a picture without an entry is drawn with default ones and no problem is
    // reported, unlike a missing figure recipe.
    const auto words = recipes.pictures.find(r);
    const PictureWords none;
    game.Set(r, EncodeTga32Rle(full ? DrawGamePicture(r, words != recipes.pictures.end() ? words->second : none)
                                    : Stub(w, h, Rgb(90, 60, 40))));
  }
  out.Write("date/game.dat", game.DatBytes(), problems);
  out.Write("date/game.Mxx", game.IndexBytes(), problems);
  for (int n = 0; n <= 10; ++n) out.Write("date/Number/" + N(n) + ".bmp", EncodeBmp24(DrawDamageDigit(n)), problems);
  for (int k = 1; k <= 15; ++k) out.Write("date/Mgc/ico/" + N(k) + ".bmp", EncodeBmp24(DrawSkillIcon(k)), problems);
  for (const ButtonPicture& b : DrawButtons()) out.Write("date/button/" + b.file, EncodeBmp24(b.picture), problems);
  for (const ButtonPicture& b : DrawFramePictures())
    out.Write("date/button/" + b.file, EncodeBmp24(b.picture), problems);
  out.Write("date/Mgc/Tz.tga", EncodeTga32Rle(DrawSetGlow()), problems);
  out.Write("date/Mgc/Sp.bmp", EncodeBmp24(DrawSummonMark()), problems);
  out.Write("date/Mgc/Lj.bmp", EncodeBmp24(DrawScreenOverlay()), problems);
  // Numbers 1 to 5 in this folder belong to the gold icons. The loop over the plan's icons skips
  // them, so a planned icon 3 is passed over without a message, while 6 is written.
  for (int band = 1; band <= 5; ++band)
    out.Write("date/Item/" + N(band) + ".bmp", EncodeBmp24(DrawItemIcon(GoldIconLook(band))), problems);
  // The window and the desktop show it; not a game picture.
  out.Write("date/Icon.bmp", EncodeBmp24(DrawItemIcon(ProgramIconLook())), problems);
  for (const auto& [n, look] : plan.icons)
    if (n > 5)
      out.Write("date/Item/" + N(n) + ".bmp",
                EncodeBmp24(full ? DrawItemIcon(look) : Stub(kIconSize, kIconSize, look.main)), problems);
}

void WriteEffects(ArtDetail detail, OutputFolder& out, ProblemList& problems) {
  const bool full = detail == ArtDetail::Full;
  for (int kind = 1; kind <= 10; ++kind)
    for (int f = 1; f <= ScreenEffectFrames(kind); ++f)
      out.Write("date/Mgc/sp" + N(kind) + "/" + N(f) + ".tga",
                EncodeTga32Rle(full ? DrawScreenEffect(kind, f) : Stub(4, 4, Rgb(250, 250, 200))), problems);
  for (const SpellEffectSet& set : SpellEffectSets()) {
    std::vector<Offset> offsets;
    for (int f = 1; f <= set.frames; ++f) {
      const Canvas c = full ? DrawSpellEffect(set.kind, f) : Stub(4, 4, Rgb(200, 220, 250));
      // The extension picks the encoder and brings its own dot: kind 3, frame 2 with `.bmp`
      // becomes `date/Mgc/3/2.bmp`. Anything other than `.bmp` is encoded as TGA.
      const std::string bytes = set.extension == ".bmp" ? EncodeBmp24(c) : EncodeTga32Rle(c);
      out.Write("date/Mgc/" + N(set.kind) + "/" + N(f) + set.extension, bytes, problems);
      offsets.push_back(SpellEffectOffset(set.kind, f));
    }
    if (set.has_offsets) out.Write("date/Mgc/" + N(set.kind) + "/xy.txt", FormatOffsets(offsets), problems);
  }
  for (int kind = 1; kind <= kDeathEffectKinds; ++kind)
    for (int f = 1; f <= kDeathEffectFrames; ++f)
      out.Write("date/Dead/" + N(kind) + "/" + N(f) + ".tga",
                EncodeTga32Rle(full ? DrawDeathEffect(kind, f) : Stub(4, 4, Rgb(200, 30, 30))), problems);
}

}  // namespace

// Floor, objects, offset tables, interface and effects are written on the calling thread. The
// figure packs are collected as jobs and then run in parallel, in that order because the workers
// need a finished list. A missing recipe does not stop the run; it ends up in `problems`, which
// the caller has to look at.
void WriteArt(const ArtRecipes& recipes, const ArtPlan& plan, ArtDetail detail, OutputFolder& out,
              ProblemList& problems) {
  WriteFloorAndObjects(detail, out, problems);
  WriteOffsetTables(out, problems);
  WriteInterface(recipes, plan, detail, out, problems);
  WriteEffects(detail, out, problems);
  std::vector<PackJob> jobs;
  AddFigureJobs(recipes, plan, detail, jobs, problems);
  RunPackJobs(jobs, out, problems);
}

}  // namespace worldgen
