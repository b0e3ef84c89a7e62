import { Tooltip } from '../../../components';
import { Env } from '../../../types/enums';
import type { AppInfo } from '../../../types/global';
import { TEXTS } from '../texts';
import { FeedbackIcon, WifiIcon } from './icons';
import './bars.css';

export interface HeaderBarProps {
  appInfo?: AppInfo;
  env: Env;
  onLogoClick: () => void;
  onSoftware: () => void;
  onWifi: () => void;
  onFeedback: () => void;
}

/** The dark bar at the top: logo, name, version and the three settings buttons. */
export function HeaderBar({ appInfo, env, onLogoClick, onSoftware, onWifi, onFeedback }: HeaderBarProps) {
  const name = `${appInfo?.appName ?? ''}${env !== Env.PROD ? ` - ${env}` : ''}`;
  return (
    <header className="kv-header-bar">
      <div className="kv-header-brand" data-testid="logo-area" onClick={onLogoClick}>
        <img className="kv-header-logo" src="/logo512.png" alt="" width={22} height={22} />
        <span className="kv-header-name">{name}</span>
        <span className="kv-header-version">v{appInfo?.appVersion ?? ''}</span>
      </div>
      <div className="kv-header-actions">
        <button type="button" className="kv-header-text-button" onClick={onSoftware}>
          {TEXTS.header.software}
        </button>
        <Tooltip title={TEXTS.header.wifiTooltip} align="right">
          <button type="button" className="kv-header-icon-button" aria-label={TEXTS.header.wifiTooltip} onClick={onWifi}>
            <WifiIcon />
          </button>
        </Tooltip>
        <Tooltip title={TEXTS.header.feedbackTooltip} align="right">
          <button type="button" className="kv-header-icon-button" aria-label={TEXTS.header.feedbackTooltip} onClick={onFeedback}>
            <FeedbackIcon />
          </button>
        </Tooltip>
      </div>
    </header>
  );
}
