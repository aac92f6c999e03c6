// AAX_CPacketDispatcher: state numbers of parameter changes, posted to the state port.
#include "AAX_CPacketDispatcher.h"

#include "AAX_IACFInterfaces.h"

void AAX_CPacketDispatcher::RegisterStatePort(AAX_CFieldIndex field) {
  const std::lock_guard<std::mutex> guard(mLock);
  mStatePort = field;
}

void AAX_CPacketDispatcher::Initialize(AAX_IACFController* controller) {
  const std::lock_guard<std::mutex> guard(mLock);
  mController = controller;
}

// The ID is ignored. Every change bumps the one counter, so three changes before a Dispatch give a
// single packet whose number is 3 higher than the last one posted.
void AAX_CPacketDispatcher::SetDirty(AAX_CParamID) {
  const std::lock_guard<std::mutex> guard(mLock);
  ++mStateNumber;
  mDirty = true;
}

AAX_Result AAX_CPacketDispatcher::Dispatch() {
  const std::lock_guard<std::mutex> guard(mLock);
  // With no state port registered, the pending change is kept and nothing is posted.
  if (!mDirty || mStatePort < 0) return AAX_SUCCESS;
  // A missing controller returns before mDirty is cleared, so the change stays pending for the
  // next call.
  if (!mController) return AAX_ERROR_NULL_OBJECT;
  mDirty = false;
  return mController->PostPacket(mStatePort, &mStateNumber, sizeof mStateNumber);
}
