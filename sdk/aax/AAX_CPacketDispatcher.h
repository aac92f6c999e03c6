// AAX_CPacketDispatcher: numbers the parameter states of one instance and posts the number of the
// latest one to the instance's state port (a data input port of its render context). It guards
// its data with its own lock.
//   RegisterStatePort (construction): the field that receives the state numbers.
//   Initialize        (host initialisation): the controller that carries the packets.
//   SetDirty          (any host thread): a parameter changed; a new state number is taken.
//   Dispatch          (host's main thread, when it asks for coefficients): posts the latest state
//                     number as an 8-byte packet, if a parameter changed since the last dispatch.
#pragma once

#include <cstdint>
#include <mutex>

#include "AAX.h"

class AAX_IACFController;

class AAX_CPacketDispatcher {
 public:
  void RegisterStatePort(AAX_CFieldIndex field);
  void Initialize(AAX_IACFController* controller);
  void SetDirty(AAX_CParamID id);
  AAX_Result Dispatch();

 private:
  std::mutex mLock;
  AAX_IACFController* mController = nullptr;
  AAX_CFieldIndex mStatePort = -1;
  int64_t mStateNumber = 0;
  bool mDirty = false;
};
