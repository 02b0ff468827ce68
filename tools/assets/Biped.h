#pragma once
// The standing body the folk of the ruins share: legs (or a robe's skirt, or nothing for the floating), a torso,
// a head and two arms, built in the order a plan calls its steps so that a plan can slip its own parts between
// them (a bundle behind the torso, a blade in front of the arm). The hands follow the pose: low at rest, raised
// behind on the wind-up, thrust forward on the strike.

#include <cairo.h>

#include "FigureKit.h"

struct BipedShape {
  double hip = 0.44;       // hip height in body heights
  double shoulder = 0.76;  // shoulder height
  double width = 0.16;     // half the shoulder width
  double head_r = 0.1;
  double hunch = 0.0;  // how far the shoulders and head sit forward of the hips (-x)
  double leg_w = 0.05;
  double arm_w = 0.045;
  double stance = 0.0;  // extra spread of the feet
  bool robe = false;    // a skirt from the waist to `hem` instead of legs
  double hem = 0.04;
  double flare = 1.6;     // the skirt's width at the hem against the shoulders
  bool floating = false;  // no legs: the body ends in a trailing wisp above the ground
  Color cloth;            // robe and sleeves (the body colour when left white)
};

class Biped {
 public:
  Biped(cairo_t* cr, const FigureLook& l, const FigureMotion& m, const BipedShape& s);

  void legs() const;
  void torso() const;
  // A round head; `hood` wraps it in a pointed hood with the face in shadow.
  void head(bool hood = false) const;
  // An arm from its shoulder to `hand`; the back arm is darker.
  void arm(bool front, Vec2 hand) const;

  // Where the pose puts a hand, before a plan moves it.
  Vec2 hand(bool front) const;
  Vec2 shoulder(bool front) const;
  Vec2 head_centre() const { return head_; }
  Vec2 chest() const { return {-shape_.hunch * 0.7, -(shape_.hip + shape_.shoulder) / 2}; }
  const BipedShape& shape() const { return shape_; }

 private:
  cairo_t* cr_;
  const FigureLook& l_;
  const FigureMotion& m_;
  BipedShape shape_;
  Vec2 head_;
};
