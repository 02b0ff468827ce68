#pragma once
// The devour evolution at run time: what the three devour routes make of devours (blood charges, corrosion
// fields, servant lamps and their shots) and their damage totals. New at every run start.

class Run;

class Evolution {
 public:
  // Charges, fields, lamps and lamp shots advance.
  void update(double delta, Run& game);
  // Removes the active parts (fields, lamps, shots) at a stage boss's fall and at a run's end.
  void clear_active();
  // The devour-route factor on the walking speed.
  double speed_factor() const { return 1.0; }

  int attempts = 0;      // devour presses in this run
  int live_total = 0;    // enemies devoured alive
  int serial = 2000000;  // hit serials of route pulses, fields, lamps and shots
};
