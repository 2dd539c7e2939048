// The main window before the app: welcome, Google sign-in, first set-up.
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { SetupWizard } from './SetupWizard';
import { SignInStep } from './SignInStep';
import { WelcomeStep } from './WelcomeStep';

export function OnboardingView() {
  const stage = useStore(appStore, (s) => s.stage);
  return (
    <div class="onboarding-view" data-stage={stage}>
      {stage === 'auth' ? <SignInStep /> : stage === 'setup' ? <SetupWizard /> : stage === 'welcome' ? <WelcomeStep /> : null}
    </div>
  );
}
