// The surfing robot, 320×200 with alpha: a robot on a board riding the dunes, built from
// capsules and polygons and lit from the upper right, with a spray of sand behind the board.
// Four variations differ in pose, colours and board. The spray and the glow are faint on
// purpose: when the picture fades by its alpha, they vanish first.
#include "core/frame_geometry.h"
#include "core/portable_math.h"
#include "tools/assets/draw.h"
#include "tools/assets/noise.h"
#include "tools/assets/pictures.h"
#include "tools/assets/shading.h"

#include <cmath>

namespace assets {

namespace {

constexpr int W = FRAME_WIDTH, H = FRAME_HEIGHT;

struct RobotStyle {
    uint32_t body, trim, board, stripe, visor;
    float lean;       // radians, forward lean of the whole figure
    float armLift;    // raises the hands (pixels)
    float boardTilt;  // radians
    float shiftX;
};

const RobotStyle STYLES[4] = {
    {0xB8C4D4, 0xF07A28, 0x1E6AD8, 0xF4F4F4, 0x50F0FF, 0.10f, 0.0f, -0.17f, 0.0f},
    {0xD88A3C, 0x30343C, 0xF0C020, 0x202020, 0xFF4A30, 0.18f, -10.0f, -0.22f, -20.0f},
    {0x9AA8B8, 0x40D070, 0xD03060, 0xFFE0A0, 0x80FF90, 0.04f, 18.0f, -0.12f, 10.0f},
    {0x6C5A9A, 0xFF50C0, 0x181830, 0x50F0FF, 0xFFFFFF, 0.14f, 8.0f, -0.2f, -8.0f},
};

// A point of the figure: (x, y) relative to the hips, leaned by style.lean about the hips.
Point figurePoint(const RobotStyle& s, float x, float y)
{
    const float hipX = 228 + s.shiftX, hipY = 112;
    float c = portable::cosf(s.lean), n = portable::sinf(s.lean);
    return {hipX + x * c - y * n, hipY + x * n + y * c};
}

Mask limb(const std::vector<Point>& joints, float halfWidth)
{
    Mask m(W, H);
    for (size_t i = 1; i < joints.size(); ++i)
        maskCapsule(m, joints[i - 1], joints[i], halfWidth);
    for (const Point& p : joints)
        maskDisc(m, p.x, p.y, halfWidth + 1.0f);  // round joints
    return m;
}

Mask box(const RobotStyle& s, float x0, float y0, float x1, float y1)
{
    Mask m(W, H);
    maskPolygon(m, {figurePoint(s, x0, y0), figurePoint(s, x1, y0), figurePoint(s, x1, y1), figurePoint(s, x0, y1)});
    return m;
}

}  // namespace

Canvas makeSurferRobot(int variant)
{
    const RobotStyle& s = STYLES[variant & 3];
    Canvas canvas(W, H, Rgba{0, 0, 0, 0});
    ShapeLight light;
    light.rim = hexColour(0xFFF2D8);

    // Board: a long rounded slab under the feet.
    float bc = portable::cosf(s.boardTilt), bs = portable::sinf(s.boardTilt);
    Point boardCentre{224 + s.shiftX, 158};
    std::vector<Point> boardOutline;
    for (int i = 0; i < 40; ++i) {
        float a = 6.2831853f * i / 40;
        float ex = 78 * portable::cosf(a), ey = 7 * portable::sinf(a) * (portable::cosf(a) > 0 ? 1.0f : 0.8f);
        boardOutline.push_back({boardCentre.x + ex * bc - ey * bs, boardCentre.y + ex * bs + ey * bc});
    }

    // Sand spray behind the board's tail: many faint grains, denser near the tail.
    Random random(1500 + variant);
    Point tail{boardCentre.x - 70 * bc, boardCentre.y - 70 * bs};
    for (int i = 0; i < 260; ++i) {
        float t = portable::powf(random.uniform(), 1.7f);
        float x = tail.x - t * 120 + random.range(-6, 6);
        float y = tail.y - portable::sinf(t * 2.6f) * 45 * random.range(0.5f, 1.1f) + random.range(-4, 4);
        paintDisc(canvas, x, y, random.range(0.5f, 2.2f) * (1.0f - t * 0.6f), hexColour(0xF0C080, 0.55f * (1.0f - t)));
    }

    Mask backArm =
        limb({figurePoint(s, 20, -38), figurePoint(s, 42, -28 - s.armLift), figurePoint(s, 64, -40 - s.armLift)}, 4.0f);
    Mask backLeg =
        limb({figurePoint(s, 8, 0), figurePoint(s, 26, 22), {boardCentre.x + 26, boardCentre.y - 8 + 26 * bs}}, 5.0f);
    paintLitShape(canvas, backArm, scaled(hexColour(s.body), 0.7f), light);
    paintLitShape(canvas, backLeg, scaled(hexColour(s.body), 0.7f), light);

    Mask board(W, H);
    maskPolygon(board, boardOutline);
    paintLitShape(canvas, board, hexColour(s.board), light);
    // Racing stripe along the board.
    paintCapsule(canvas, {boardCentre.x - 60 * bc, boardCentre.y - 60 * bs},
                 {boardCentre.x + 60 * bc, boardCentre.y + 60 * bs}, 1.6f, hexColour(s.stripe));

    Mask frontLeg =
        limb({figurePoint(s, -8, 0), figurePoint(s, -26, 20), {boardCentre.x - 30, boardCentre.y - 8 - 30 * bs}}, 5.5f);
    paintLitShape(canvas, frontLeg, hexColour(s.body), light);

    // Torso with a chest plate, a belt and three status lights.
    Mask torso = box(s, -17, -52, 17, -4);
    paintLitShape(canvas, torso, hexColour(s.body), light);
    Mask plate = box(s, -11, -46, 11, -28);
    paintLitShape(canvas, plate, hexColour(s.trim), light);
    Mask belt = box(s, -17, -10, 17, -4);
    paintLitShape(canvas, belt, scaled(hexColour(s.body), 0.45f), light);
    for (int i = 0; i < 3; ++i) {
        Point p = figurePoint(s, -6.0f + i * 6, -22);
        paintDisc(canvas, p.x, p.y, 1.6f, hexColour(s.visor));
        addGlow(canvas, p.x, p.y, 5, hexColour(s.visor), 0.4f, 2.0f);
    }

    // Head: a neck, a box with a glowing visor and an antenna.
    Mask neck = limb({figurePoint(s, 0, -52), figurePoint(s, 0, -58)}, 4.0f);
    paintLitShape(canvas, neck, scaled(hexColour(s.body), 0.6f), light);
    Mask head = box(s, -13, -80, 13, -57);
    paintLitShape(canvas, head, hexColour(s.body), light);
    Mask visor = box(s, -10, -73, 11, -66);
    paintLitShape(canvas, visor, hexColour(s.visor), light);
    Point eye = figurePoint(s, 4, -69.5f);
    addGlow(canvas, eye.x, eye.y, 16, hexColour(s.visor), 0.5f, 2.0f);
    Point antennaBase = figurePoint(s, 6, -80), antennaTip = figurePoint(s, 12, -95);
    paintCapsule(canvas, antennaBase, antennaTip, 0.8f, hexColour(0x202428));
    paintDisc(canvas, antennaTip.x, antennaTip.y, 2.5f, hexColour(s.trim));
    addGlow(canvas, antennaTip.x, antennaTip.y, 8, hexColour(s.trim), 0.5f, 2.0f);

    // Front arm out for balance, with a claw hand.
    std::vector<Point> arm{figurePoint(s, -18, -46), figurePoint(s, -40, -36 + s.armLift),
                           figurePoint(s, -62, -48 + s.armLift)};
    paintLitShape(canvas, limb(arm, 4.5f), hexColour(s.body), light);
    Mask hand(W, H);
    maskDisc(hand, arm[2].x, arm[2].y, 5.0f);
    paintLitShape(canvas, hand, hexColour(s.trim), light);
    return canvas;
}

}  // namespace assets
