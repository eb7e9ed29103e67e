// The hero: a chibi adventurer with a scarf, built from parts per pose so that the small and
// the tall forms, and the fire colours, are the same drawing at two sizes.
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/sections.h"
#include "tools/artgen/world.h"

namespace artgen {

namespace {

// NormalLook fills these by position, so a colour added in the middle shifts all the later ones
// unless its list changes too.
struct Look {
  Rgba hair, hairLight, skin, skinShade, blush, tunic, tunicDark, tunicLight, scarf, scarfDark, belt, boot, bootDark;
};

Look NormalLook() {
  return {Hex("#6e3a26"), Hex("#a65c34"), Hex("#ffd6a8"), Hex("#eaa476"), Hex("#ff9a8a"), Hex("#38b4a2"),
          Hex("#22786c"), Hex("#7ee0c8"), Hex("#ff8a2c"), Hex("#c9501c"), Hex("#5c3a22"), Hex("#7a4628"),
          Hex("#4a2818")};
}

// Hair, skin and blush stay as in the normal look, so the face is the same and only the clothes
// show the power.
Look FireLook() {
  Look l = NormalLook();
  l.tunic = Hex("#fff4e8");
  l.tunicDark = Hex("#d8c0b4");
  l.tunicLight = Hex("#ffffff");
  l.scarf = Hex("#ff3c28");
  l.scarfDark = Hex("#b01c22");
  l.belt = Hex("#b01c22");
  l.boot = Hex("#c8301e");
  l.bootDark = Hex("#7a1a16");
  return l;
}

enum class Arm { Down, Forward, Up, Back, Out, Wall };
enum class Face { Normal, Blink, Hurt, Dead, Shout };

// The defaults describe standing still, so each pose states only what differs from that. Offsets
// are in pixels and x grows towards the side he faces.
struct Pose {
  const char* name;
  int bob = 0;          // whole upper body up (-) or down (+)
  int backFootX = 0, backLift = 0, frontFootX = 0, frontLift = 0;
  Arm backArm = Arm::Down, frontArm = Arm::Down;
  Face face = Face::Normal;
  bool crouch = false;
  int lean = 0;        // head shift forward (+) or back (-)
  int scarfLift = 0;   // how far the scarf end flies up
};

// Measurements of one body size, filled by position in SmallDims and TallDims. Feet end at row 14
// of 16 or row 30 of 32, which leaves one row free beneath the boots in either size.
struct Dims {
  int width, height;
  float headCx, headCy, headRx, headRy;
  int bodyTop, bodyHeight, bodyLeft, bodyWidth;
  int legHeight, legWidth, backLegX, frontLegX;
  int footRow;  // lowest silhouette row
};

Dims SmallDims() { return {16, 16, 8.0f, 5.0f, 5.2f, 4.4f, 9, 4, 5, 6, 2, 2, 5, 9, 14}; }
Dims TallDims() { return {16, 32, 8.0f, 8.5f, 5.8f, 5.6f, 15, 10, 4, 8, 5, 3, 4, 9, 30}; }

// Does no clipping of its own. Some limbs reach past the cell, such as the tall back arm swung
// backwards, whose hand starts at column -4, so this leans on how Set treats such coordinates.
void Rect(Image& img, int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) img.Set(i, j, c);
}

void DrawLeg(Image& img, const Dims& d, const Look& l, int x, int lift, bool crouch) {
  // Crouching shortens only the tall leg, from 5 rows to 2, which the boot then fills completely.
  // The small leg has just 2 rows and keeps them.
  const int h = crouch ? std::max(1, d.legHeight - (d.legHeight > 2 ? 3 : 0)) : d.legHeight;
  // Measured up from the foot row, so a shorter leg still stands on the ground: the tall leg
  // starts at 30 - 5 + 1 = 26, crouched at 29. Lift moves the whole leg up.
  const int top = d.footRow - h + 1 - lift;
  Rect(img, x, top, d.legWidth, h, l.tunicDark);
  // Boot: the lowest rows, a pixel longer at the toe.
  const int bootRows = d.legHeight > 2 ? 2 : 1;
  Rect(img, x, top + h - bootRows, d.legWidth + 1, bootRows, l.boot);
  img.Set(x, top + h - 1, l.bootDark);
  if (d.legHeight <= 2) Rect(img, x, top, d.legWidth, 1, l.tunicDark);
}

// Arms hang from the shoulder, so they follow bob, unlike the legs. The back arm takes the darker
// sleeve and hand colours to set it behind the body.
void DrawArm(Image& img, const Dims& d, const Look& l, Arm arm, bool front, int bob) {
  const bool tall = d.height > 16;
  const int shoulderY = d.bodyTop + bob + (tall ? 1 : 0);
  const int sx = front ? d.bodyLeft + d.bodyWidth - 2 : d.bodyLeft - 1;
  const Rgba sleeve = front ? l.tunic : l.tunicDark;
  const Rgba hand = front ? l.skin : l.skinShade;
  auto seg = [&](int x, int y, int w, int h) { Rect(img, x, y, w, h, sleeve); };
  const int len = tall ? 6 : 2;
  switch (arm) {
    case Arm::Down:
      seg(sx, shoulderY, 2, len);
      Rect(img, sx, shoulderY + len, 2, tall ? 2 : 1, hand);
      break;
    case Arm::Forward:
      seg(sx + 1, shoulderY + 1, len + 1, 2);
      Rect(img, sx + len + 2, shoulderY + 1, 2, 2, hand);
      break;
    case Arm::Back:
      seg(sx - len + 1, shoulderY + 1, len, 2);
      Rect(img, sx - len - 1, shoulderY + 1, 2, 2, hand);
      break;
    case Arm::Up:
      seg(sx + (front ? 1 : -1), shoulderY - len, 2, len + 1);
      Rect(img, sx + (front ? 1 : -1), shoulderY - len - 2, 2, 2, hand);
      break;
    case Arm::Out:
      seg(front ? sx + 1 : sx - len, shoulderY - 1, len + 1, 2);
      Rect(img, front ? sx + len + 2 : sx - len - 2, shoulderY - 2, 2, 2, hand);
      break;
    case Arm::Wall:
      seg(sx + 1, shoulderY - len / 2, 2, len);
      // The hand is placed from the cell's right edge, not from the shoulder, so it touches the
      // wall at column 13 in both sizes. The last sleeve piece bridges whatever gap is left.
      Rect(img, d.width - 3, shoulderY - len / 2 - 1, 2, 2, hand);
      seg(sx + 2, shoulderY - len / 2 - 1, d.width - 3 - (sx + 2), 2);
      break;
  }
}

void DrawHead(Image& img, const Dims& d, const Look& l, const Pose& p, int dy) {
  const float cx = d.headCx + p.lean, cy = d.headCy + dy;
  const bool tall = d.height > 16;
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) {
      // Samples the pixel centre and scales by the radii, so anything beyond 1 lies outside the
      // head's ellipse.
      const float ex = (x + 0.5f - cx) / d.headRx, ey = (y + 0.5f - cy) / d.headRy;
      if (ex * ex + ey * ey > 1.0f) continue;
      const float fy = y + 0.5f - cy, fx = x + 0.5f - cx;
      // Hair covers the crown and the back of the head. Low down, its edge moves 1.5 pixels
      // forward to cover the nape.
      bool hair = fy < -d.headRy * 0.30f || fx < -d.headRx * 0.35f + (fy > d.headRy * 0.4f ? 1.5f : 0.0f);
      // Fringe: a jagged line of hair over the brow.
      if (!hair && fy < -d.headRy * 0.05f && (x % 3 == 1) && fx < d.headRx * 0.7f) hair = true;
      Rgba c = hair ? l.hair : l.skin;
      if (hair && fy < -d.headRy * 0.6f && fx > -d.headRx * 0.5f && fx < d.headRx * 0.2f) c = l.hairLight;
      if (!hair && fy > d.headRy * 0.55f && fx < d.headRx * 0.2f) c = l.skinShade;
      img.Set(x, y, c);
    }
  // A tuft that sticks up and back.
  const int top = static_cast<int>(std::floor(cy - d.headRy));
  const int tx = static_cast<int>(cx) - 2;
  img.Set(tx, top, l.hair);
  img.Set(tx - 1, top - 1, l.hair);
  if (tall) {
    img.Set(tx + 1, top, l.hair);
    img.Set(tx - 2, top - 1, l.hair);
  }
  // Eyes on the face side.
  const Rgba ink = ink::Outline();
  const int ey = static_cast<int>(cy) + (tall ? 0 : 0);
  // Both eyes sit forward of the head's centre, which makes him face right. At rest they are in
  // columns 9 and 11 when small, 9 and 12 when tall.
  const int e1 = static_cast<int>(cx) + 1, e2 = static_cast<int>(cx) + (tall ? 4 : 3);
  const int eh = tall ? 3 : 2;
  switch (p.face) {
    case Face::Normal:
    case Face::Shout:
      for (int e : {e1, e2}) {
        Rect(img, e, ey, 1, eh, ink);
        if (tall) img.Set(e, ey, ink::White());
      }
      break;
    case Face::Blink:
      // A closed eye is just the lowest row of the open one.
      for (int e : {e1, e2}) img.Set(e, ey + eh - 1, ink);
      if (tall) {
        img.Set(e1 - 1, ey + eh - 1, ink);
        img.Set(e2 - 1, ey + eh - 1, ink);
      }
      break;
    case Face::Hurt:
      // Two pixels make a slanted, squinting eye; the tall face has room for a third, which turns
      // it into a "<".
      for (int e : {e1, e2}) {
        img.Set(e, ey, ink);
        img.Set(e - 1, ey + 1, ink);
        if (tall) img.Set(e, ey + 2, ink);
      }
      break;
    case Face::Dead:
      // Five pixels form a cross three wide and three high. On the small face the eyes are only
      // two columns apart, so the crosses share a column.
      for (int e : {e1, e2}) {
        img.Set(e - 1, ey, ink);
        img.Set(e, ey + 1, ink);
        img.Set(e - 1, ey + 2, ink);
        img.Set(e + 1, ey, ink);
        img.Set(e + 1, ey + 2, ink);
      }
      break;
  }
  // The cheek lies directly below the front eye and is drawn after it, whatever the expression.
  // The mouth goes one row lower still.
  img.Set(e2, ey + eh, l.blush);
  if (p.face == Face::Shout || p.face == Face::Dead || p.face == Face::Hurt) {
    img.Set(e1 + 1, ey + eh + 1, ink);
    if (tall) img.Set(e1 + 2, ey + eh + 1, ink);
  } else if (tall) {
    img.Set(e1 + 1, ey + eh + 1, l.skinShade);
  }
}

Image DrawPose(const Dims& d, const Look& l, const Pose& p) {
  Image img(d.width, d.height);
  const bool tall = d.height > 16;
  // A crouch is a downward bob for the body, arms and head together, 6 rows tall or 2 small. The
  // legs never receive bob, so the feet stay planted while the upper body moves.
  const int crouchDrop = p.crouch ? (tall ? 6 : 2) : 0;
  const int bob = p.bob + crouchDrop;
  // Back limbs first, then body and head, then front limbs over them.
  DrawLeg(img, d, l, d.backLegX + p.backFootX, p.backLift, p.crouch);
  DrawArm(img, d, l, p.backArm, false, bob);
  const int bodyH = d.bodyHeight - (p.crouch ? (tall ? 3 : 1) : 0);
  const int bodyTop = d.bodyTop + bob + (p.crouch ? (tall ? 3 : 1) : 0) - (p.crouch ? (tall ? 3 : 1) : 0);
  for (int y = bodyTop; y < bodyTop + bodyH; ++y)
    for (int x = d.bodyLeft; x < d.bodyLeft + d.bodyWidth; ++x) {
      Rgba c = l.tunic;
      if (x == d.bodyLeft) c = l.tunicDark;
      else if (x == d.bodyLeft + d.bodyWidth - 1 && tall) c = l.tunicLight;
      // The belt is the last body row when small. When tall it is third from the bottom, and the
      // next line colours the two rows below it as the tunic's hem.
      if (y == bodyTop + bodyH - (tall ? 3 : 1)) c = l.belt;
      if (tall && y > bodyTop + bodyH - 3) c = (x == d.bodyLeft) ? l.tunicDark : l.tunic;
      img.Set(x, y, c);
    }
  // Drawn after the loop, which would otherwise paint the belt over it.
  if (tall) img.Set(d.bodyLeft + d.bodyWidth / 2 + 1, bodyTop + bodyH - 3, ink::GoldLight());  // buckle
  // Scarf around the neck with its end flying back.
  const int sy = bodyTop;
  Rect(img, d.bodyLeft - (tall ? 0 : 0), sy, d.bodyWidth, tall ? 2 : 1, l.scarf);
  const int tail = tall ? 4 : 2;
  for (int i = 0; i < tail; ++i) {
    const int tx = d.bodyLeft - 1 - i;
    // Spreads the lift along the tail: with 4 pixels and a lift of 3 the rows rise by 0, 1, 2 and
    // 3. Without lift the end sags instead, by 0, 0, 1 and 1.
    const int ty = sy + (tall ? 1 : 0) - (i * p.scarfLift) / std::max(1, tail - 1) + (p.scarfLift == 0 ? i / 2 : 0);
    img.Set(tx, ty, i == tail - 1 ? l.scarfDark : l.scarf);
    if (tall) img.Set(tx, ty + 1, l.scarfDark);
  }
  // Follows the body and scarf so that the chin overlaps them, and precedes the front arm so that
  // a raised hand passes before the face.
  DrawHead(img, d, l, p, bob);
  DrawLeg(img, d, l, d.frontLegX + p.frontFootX, p.frontLift, p.crouch);
  DrawArm(img, d, l, p.frontArm, true, bob);
  // Must come last, so that it works on the joined silhouette and not on separate parts.
  Outline(img, ink::Outline());
  return img;
}

// The order here is the cell number in the sheet, as listed in WritePlayer's note. Add new poses
// at the end, or the later cells move and the note no longer fits.
std::vector<Pose> Poses(bool tall) {
  const int s = tall ? 2 : 1;  // stride scale
  std::vector<Pose> p;
  p.push_back({"idle0"});
  Pose idle1{"idle1"};
  idle1.face = Face::Blink;
  p.push_back(idle1);
  Pose w0{"walk0"};
  // Arms swing against the legs: the front foot steps forward while the front arm goes back. walk2
  // swaps the two sides, and the poses between raise the body by a pixel as one foot lifts.
  w0.backFootX = -s; w0.frontFootX = s; w0.backArm = Arm::Forward; w0.frontArm = Arm::Back; w0.scarfLift = 1;
  Pose w1{"walk1"};
  w1.bob = -1; w1.frontLift = 1; w1.frontFootX = 0; w1.scarfLift = 2;
  Pose w2{"walk2"};
  w2.backFootX = s; w2.frontFootX = -s; w2.backArm = Arm::Back; w2.frontArm = Arm::Forward; w2.scarfLift = 1;
  Pose w3{"walk3"};
  w3.bob = -1; w3.backLift = 1; w3.scarfLift = 2;
  p.insert(p.end(), {w0, w1, w2, w3});
  Pose jump{"jump"};
  jump.frontLift = tall ? 3 : 2; jump.frontFootX = 1; jump.backFootX = -1; jump.frontArm = Arm::Up; jump.backArm = Arm::Back;
  jump.bob = -1; jump.scarfLift = 0;
  Pose fall{"fall"};
  fall.backLift = 1; fall.frontLift = 0; fall.backFootX = -1; fall.frontFootX = 1; fall.frontArm = Arm::Out;
  // The scarf streams upwards at its strongest here, and hangs loose in the jump.
  fall.backArm = Arm::Out; fall.scarfLift = 3;
  Pose crouch{"crouch"};
  crouch.crouch = true; crouch.backFootX = -1; crouch.frontFootX = 1;
  Pose cling{"wall_cling"};
  cling.frontArm = Arm::Wall; cling.backArm = Arm::Down; cling.frontLift = tall ? 4 : 2; cling.frontFootX = 2;
  cling.lean = -1; cling.scarfLift = 0;
  Pose hang{"ledge_hang"};
  // A positive bob lowers the body beneath the raised hands, as if its weight hung from them.
  hang.frontArm = Arm::Up; hang.backArm = Arm::Up; hang.bob = tall ? 4 : 2; hang.backLift = 0; hang.frontFootX = 0;
  hang.lean = -1;
  Pose die{"die"};
  die.face = Face::Dead; die.frontArm = Arm::Up; die.backArm = Arm::Up; die.backFootX = -1; die.frontFootX = 1;
  die.scarfLift = 3;
  Pose hurt{"hurt"};
  hurt.face = Face::Hurt; hurt.lean = -1; hurt.frontArm = Arm::Out; hurt.backArm = Arm::Out; hurt.frontLift = 1;
  hurt.scarfLift = 2;
  Pose shoot{"shoot"};
  shoot.frontArm = Arm::Forward; shoot.face = Face::Shout; shoot.backFootX = -1; shoot.frontFootX = 1;
  p.insert(p.end(), {jump, fall, crouch, cling, hang, die, hurt, shoot});
  return p;
}

// tall selects only the pose offsets, while the drawing code judges size by d.height, so the two
// arguments must agree.
std::vector<Frame> Frames(const Dims& d, const Look& l, bool tall) {
  std::vector<Frame> frames;
  for (const auto& pose : Poses(tall)) frames.push_back({pose.name, DrawPose(d, l, pose)});
  return frames;
}

}  // namespace

// Fourteen poses in 7 columns give two rows, so the small sheet is 112x32 pixels and the tall ones
// 112x64.
void WritePlayer(Output& out) {
  const std::string note =
      "player frames: 0-1 idle (1 blinks), 2-5 walk/run cycle, 6 jump, 7 fall, 8 crouch, 9 wall cling, "
      "10 ledge hang, 11 die, 12 hurt, 13 shoot; facing right";
  out.Sheet("Sprites/Player/small", 16, 16, 0.5f, 0.5f, Frames(SmallDims(), NormalLook(), false), 7,
            "normal form, " + note);
  // The tall forms keep the small form's feet: their pivot is the centre of the lowest 16x16.
  out.Sheet("Sprites/Player/mushroom", 16, 32, 0.5f, 0.25f, Frames(TallDims(), NormalLook(), true), 7,
            "mushroom form, " + note);
  // Same measurements and poses as the mushroom sheet, so the two match cell for cell and differ
  // only in colour. A pivot of 0.25 in 32 rows is 8 pixels above the bottom, exactly like 0.5 in
  // the small form's 16.
  out.Sheet("Sprites/Player/fire", 16, 32, 0.5f, 0.25f, Frames(TallDims(), FireLook(), true), 7,
            "fire form, " + note);
}

}  // namespace artgen
