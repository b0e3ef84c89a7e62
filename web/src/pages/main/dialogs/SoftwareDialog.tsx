import { Dialog } from '../../../components';
import { TEXTS } from '../texts';
import type { ApplicationRecord } from '../utils/applications';
import './dialogs.css';

export interface SoftwareDialogProps {
  open: boolean;
  entries: ApplicationRecord[];
  loading: boolean;
  isRemoving: (entry: ApplicationRecord) => boolean;
  onRefresh: () => void;
  onUninstall: (entry: ApplicationRecord) => void;
  onClose: () => void;
}

/** The installed applications, each with its removal button. */
export function SoftwareDialog({ open, entries, loading, isRemoving, onRefresh, onUninstall, onClose }: SoftwareDialogProps) {
  const title = (
    <span className="kv-software-title">
      {TEXTS.software.title}
      <button type="button" className="kv-software-refresh" disabled={loading} onClick={onRefresh}>
        {TEXTS.software.refresh}
      </button>
    </span>
  );
  return (
    <Dialog open={open} title={title} hideFooter onClose={onClose} width={520}>
      <div className="kv-software-list" aria-busy={loading} data-testid="software-list">
        {entries.map((entry, index) => {
          const removing = isRemoving(entry);
          return (
            <div className="kv-software-row" key={`${entry.path ?? ''}-${index}`} data-path={entry.path ?? ''}>
              <span className="kv-software-name" title={entry.name}>
                {entry.name}
              </span>
              <button
                type="button"
                className="kv-software-uninstall"
                disabled={removing}
                onClick={() => onUninstall(entry)}
              >
                {TEXTS.software.uninstall}
              </button>
            </div>
          );
        })}
        {!loading && entries.length === 0 && <p className="kv-software-empty">{TEXTS.software.empty}</p>}
      </div>
    </Dialog>
  );
}
