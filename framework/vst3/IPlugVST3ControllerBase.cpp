// The controller side of the framework's VST3 layer; see IPlugVST3ControllerBase.h.
#include "IPlugVST3ControllerBase.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Utf16.h"

namespace iplug
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Builds a unit record with no program list; the name is widened into the record's 128-unit field.
UnitInfo MakeUnit(UnitID id, UnitID parent, const char* name)
{
  UnitInfo unit{};
  unit.id = id;
  unit.parentUnitId = parent;
  WidenInto(unit.name, 128, name);
  unit.programListId = kNoProgramListId;
  return unit;
}
} // namespace

void IPlugVST3ControllerBase::RegisterParameters(SingleComponentEffect& controller, IPlugAPIBase& plug)
{
  if (!plug.IsInstrument())
  {
    auto bypass = std::make_unique<IPlugVST3BypassParameter>();
    IPlugVST3BypassParameter* bypassObject = bypass.get();
    // addParameter takes ownership; the raw pointer is kept only when it returns non-null, and
    // stays valid until UnregisterParameters clears it.
    if (controller.addParameter(std::move(bypass)) != nullptr)
      mBypassParameter = bypassObject;
  }

  controller.addUnit(MakeUnit(kRootUnitId, kNoParentUnitId, "Root"));

  // Each distinct non-empty group gets a unit, numbered from 1 in order of first appearance.
  std::vector<std::string> groups;
  // The group search is linear. For groups "Filter", "", "Env", "Filter" the parameters get units
  // 1, root, 2 and 1, and units 1 and 2 are each added once.
  for (int i = 0; i < plug.NParams(); ++i)
  {
    IParam* param = plug.GetParam(i);
    UnitID unitId = kRootUnitId;
    const std::string group = param->GetGroup();
    if (!group.empty())
    {
      size_t g = 0;
      while (g < groups.size() && groups[g] != group)
        ++g;
      if (g == groups.size())
      {
        groups.push_back(group);
        controller.addUnit(MakeUnit(static_cast<UnitID>(g + 1), kRootUnitId, group.c_str()));
      }
      unitId = static_cast<UnitID>(g + 1);
    }
    controller.addParameter(std::make_unique<IPlugVST3Parameter>(*param, static_cast<ParamID>(i), unitId));
  }
}

void IPlugVST3ControllerBase::SetFrameworkParamFromHost(IPlugAPIBase& plug, ParamID id, ParamValue valueNormalized)
{
  // Ids at or above NParams belong to no framework parameter, the bypass id 65536 among them, so
  // the host's edit stops at the parameter object.
  if (id >= static_cast<ParamID>(plug.NParams()))
    return;
  const int paramIdx = static_cast<int>(id);
  plug.GetParam(paramIdx)->SetNormalized(valueNormalized);
  plug.OnParamChangeUI(paramIdx, kHost);
  plug.SendParamValueToEditor(paramIdx, valueNormalized, true);
}

void IPlugVST3ControllerBase::UpdateParametersAfterRestore(SingleComponentEffect& controller, IPlugAPIBase& plug,
                                                           int32 bypassFlag)
{
  // An index with no parameter object in the controller is skipped.
  for (int i = 0; i < plug.NParams(); ++i)
    if (Parameter* object = controller.getParameterObject(static_cast<ParamID>(i)))
      object->setNormalized(plug.GetParam(i)->GetNormalized());
  // Null for instruments or when the bypass object was refused, so no flag is applied then.
  if (mBypassParameter != nullptr)
    mBypassParameter->setNormalized(static_cast<ParamValue>(bypassFlag));
}
} // namespace iplug
